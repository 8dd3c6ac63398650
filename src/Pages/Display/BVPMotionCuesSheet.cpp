#include "Pages/Display/BVPMotionCuesSheet.h"

#include "Controls/BVPID.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Pages/Display/MotionNavKeys.h"
#include "Pages/Display/BVPMotionCuesColorPicker.h"
#include "Platform/PreferenceStore.h"
#include "Vistra/Hosted.h"
#include "Vistra/Layout.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

using namespace Vistra;

namespace {

View motionCuesColorRow(BVPMotionViewModel& m) {
    const View colours = Hosted(std::function<QWidget*()>([&m] { return new BVPMotionCuesColorPicker(m); }));
    return BVPLockedWhenForced(BVPID(LabeledContent(LocalizedString("display.motionCues.color"), colours),
                                     MotionCuesSheetNavKeys::AX_MOTION_CUES_COLOR),
                               m.motionCuesTintColor.canSet);
}

// While the sheet shows: a sheet window (a window-modal dialog) becoming
// active previews again; one going inactive (the user switched to another
// window) puts the mode back.
class MotionCuesSheetActivationFilter : public QObject {
public:
    explicit MotionCuesSheetActivationFilter(std::shared_ptr<BVPMotionCuesPreview> preview)
        : _preview(std::move(preview)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowDeactivate) return false;
        const auto* dialog = qobject_cast<const QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || dialog->windowModality() != Qt::WindowModal) return false;
        if (event->type() == QEvent::WindowActivate) _preview->begin();
        else _preview->end();
        return false;
    }

private:
    std::shared_ptr<BVPMotionCuesPreview> _preview;
};

} // namespace

void BVPMotionCuesPreview::begin() {
    if (_previousMotionCuesMode || BVSettingsMotionCuesMode() != kBVMotionCuesModeOff) return;
    _previousMotionCuesMode = kBVMotionCuesModeOff;
    // The preview is not the user's change: a refusal is logged, not told.
    const Platform::PreferenceStore::WriteBack writingBack;
    BVSettingsSetMotionCuesMode(kBVMotionCuesModeOn, false);
}

void BVPMotionCuesPreview::end() {
    // The mode is put back while the preview's stands: not where the
    // preview could not store it, nor over another program's mode. Not the
    // user's change either: a refusal is logged, not told.
    const auto previous = std::exchange(_previousMotionCuesMode, std::nullopt);
    if (!previous || BVSettingsMotionCuesMode() != kBVMotionCuesModeOn) return;
    const Platform::PreferenceStore::WriteBack writingBack;
    BVSettingsSetMotionCuesMode(*previous, false);
}

View BVPMotionCuesSheet::body() const {
    BVPMotionViewModel& m = model;
    const View form = BVPSheetForm([&m] {
        return Group{
            Section{BVPSettingPicker("display.motionCues.pattern", m.motionCuesStyle,
                                     {Option("display.motionCues.pattern.default", 0),
                                      Option("display.motionCues.pattern.dynamic", 1)},
                                     MotionCuesSheetNavKeys::AX_MOTION_CUES_PATTERN, PickerStyle::RadioGroup)}
                .header(VStack{BVPID(Text(LocalizedString("display.motionCues")), MotionCuesSheetNavKeys::motionCues),
                               Text(LocalizedString("display.motionCues.appearance.info")).font(Font::Subheadline)})
                .footer(Text(LocalizedString("display.motionCues.pattern.info"))),
            Section{motionCuesColorRow(m)}.footer(Text(LocalizedString("display.motionCues.color.info"))),
            Section{BVPSettingToggle("display.motionCues.size", m.motionCuesIncreasedSizeEnabled,
                                     MotionCuesSheetNavKeys::AX_MOTION_CUES_SIZE),
                    BVPSettingToggle("display.motionCues.density", m.motionCuesIncreasedDensityEnabled,
                                     MotionCuesSheetNavKeys::AX_MOTION_CUES_DENSITY)}
                .footer(Text(LocalizedString("display.motionCues.visibility.info"))),
        };
    });
    // The task's cancel holds the preview: when the sheet disappears it is
    // called, and when the sheet is torn down without that it is dropped, and
    // the preview's destructor restores the mode either way.
    const View previewing = form.task([&m] {
        m.readMotionCuesAppearance();
        auto preview = std::make_shared<BVPMotionCuesPreview>();
        preview->begin();
        auto activation = std::make_shared<MotionCuesSheetActivationFilter>(preview);
        return std::function<void()>([preview, activation] { preview->end(); });
    });
    return BVPSheetToolbar(previewing, [] {}, true);
}
