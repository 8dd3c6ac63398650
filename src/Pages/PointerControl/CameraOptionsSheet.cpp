/*
 * Builds the camera options sheet: hosted camera widgets on top, then a list of sensitivity
 * pop-ups, one per non-null entry in the model. Opening it runs the controller's preparation,
 * rebuilds the model's expression list and then raises the visibility flag, so the body finds its
 * data ready. A choice in a pop-up goes straight into the shared list entry, while Cancel is
 * passed to the page controller through the model's delegate.
 */
#include "Pages/PointerControl/CameraOptionsSheet.h"

#include "Controls/BVPClassicViewRepresentable.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Platform/MotionTracker.h"
#include "Platform/Support/BVHeadMouseExpressions.h"
#include "Vistra/Binding.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

#include <QComboBox>
#include <QPushButton>
#include <QVariant>
#include <memory>

using namespace Vistra;
using CameraSheetModel = BVPPointerControlViewModel;

namespace {

// A hosted classic view keeps its owner's look but for its border: a pop-up
// is framed, a push button flat.
View cameraSheetClassicView(QWidget* view) {
    // Widgets of other types are hosted unchanged. Callers test for null before they get here.
    if (auto* popUp = qobject_cast<QComboBox*>(view)) popUp->setFrame(true);
    else if (auto* button = qobject_cast<QPushButton*>(view)) button->setFlat(true);
    return BVPClassicViewRepresentable{view};
}

// Picker and preview each start as a load-error text and are replaced when their container widget
// exists, so one can fail without hiding the other.
View cameraSheetCameraSection(const CameraSheetModel& m) {
    View picker = Text("pointerControl.cameraOptions.loadErrorPicker");
    if (QWidget* view = m.cameraPickerContainerView.get())
        picker = LabeledContent("pointerControl.cameraOptions.camera", cameraSheetClassicView(view).font(Font::Body));
    View preview = Text("pointerControl.cameraOptions.loadErrorPreview");
    // The spacers on both sides keep the preview in the middle of the row.
    if (QWidget* view = m.cameraPreviewContainerView.get())
        preview = HStack{Spacer(), cameraSheetClassicView(view), Spacer()}.alignment(Alignment::Center);
    return Section{picker, preview}.header(Text("pointerControl.cameraOptions.camera").font(Font::Headline));
}

// The sensitivities offered in every row, weakest first; a code without a
// name is not offered.
std::vector<PickerItem> cameraSheetSensitivityOptions() {
    std::vector<PickerItem> options;
    for (const QVariant& number : BVPCameraOptionsWindowController::supportedExpressionSensitivitiesAscending()) {
        // toUInt() gives 0 for a value it cannot convert, and the name lookup then decides whether
        // that code is offered.
        const unsigned code = number.toUInt();
        const QString name = Platform::BVMotionTracker::sensitivityName(code);
        if (!name.isEmpty()) options.push_back(Option(verbatim(name), code));
    }
    return options;
}

View cameraSheetExpressionRow(const std::shared_ptr<BVPExpressionSensitivityListEntry>& entry,
                              const std::vector<PickerItem>& options, bool forced) {
    // Both closures hold the shared pointer by value, which keeps the entry alive for as long as
    // the binding is, even if the model rebuilds its list meanwhile. The raw pointer in the first
    // argument gives no such protection.
    const Binding<unsigned> sensitivity(entry.get(), [entry] { return entry->sensitivity.get(); },
                                        [entry](const unsigned& code) { entry->sensitivity = code; });
    // The navigation key is derived from the title, while the id comes from the expression's
    // number and so does not change with the wording.
    return BVPLockedControl(Picker(verbatim(entry->expressionTitle.get()), sensitivity, options)
                                .navigationKey(CameraOptionsSheet::expressionRowIdentifier(entry->expressionTitle.get())),
                            forced)
        .id(QString::number(entry->expression.get()));
}

// While management forces the configuration every pop-up is locked and says
// why, and the reason shows once under the list.
View cameraSheetExpressionsSection(const CameraSheetModel& m) {
    // Options and the forced state are worked out once and shared by the rows, so the rows and the
    // reason below them agree.
    const std::vector<PickerItem> options = cameraSheetSensitivityOptions();
    const bool forced = BVHeadMouseExpressionConfigurationDictionarySetting().isForced();
    std::vector<View> rows;
    for (const auto& entry : m.expressionSensitivityList.get())
        if (entry) rows.push_back(cameraSheetExpressionRow(entry, options, forced));
    // The reason row is added whether or not the setting is forced and receives the flag itself;
    // its fixed id keeps it apart from the numeric ids of the expression rows.
    rows.push_back(BVPForcedReason(forced).id(QStringLiteral("forcedReason")));
    return Section(std::move(rows))
        .header(LocalizedString("pointerControl.cameraOptions.expressions"),
                LocalizedString("pointerControl.cameraOptions.expressions.desc"));
}

} // namespace

// The list is refreshed even when there is no controller, and before the flag is raised, so the
// sheet does not start with old rows.
void CameraOptionsSheet::open(BVPPointerControlViewModel& model) {
    if (auto* controller = model.pageDelegate()) controller->headMouseConfigureCamera(nullptr);
    model.updateExpressionSensitivityList();
    model.cameraOptionsSheetVisible = true;
}

// "Raise Eyebrows" becomes "AX_EXPRESSION_LIST_RAISE_EYEBROWS". Plain spaces are the only
// characters replaced, and two equal titles would share one identifier.
QString CameraOptionsSheet::expressionRowIdentifier(const QString& expressionTitle) {
    return QStringLiteral("AX_EXPRESSION_LIST_") + expressionTitle.toUpper().replace(u' ', u'_');
}

View CameraOptionsSheet::body() const {
    // The closures below capture this reference, which names the model itself, so they do not
    // depend on the sheet object staying alive.
    CameraSheetModel& m = model;
    const View form =
        BVPSheetForm([&m] { return View(Group{cameraSheetCameraSection(m), cameraSheetExpressionsSection(m)}); });
    // OK only closes: every choice is stored already.
    return BVPSheetToolbar(form, [] {}, true, [&m] {
        // The delegate is looked up when Cancel is used, not when the sheet is built; without one,
        // nothing is put back.
        if (auto* controller = m.pageDelegate()) controller->dismissCameraOptionsSheetForHeadPointerDiscardingChanges();
    });
}

SheetOptions CameraOptionsSheet::presentation() {
    return SheetOptions{.allowsQuit = true, .title = "pointerControl.cameraOptions.title"};
}
