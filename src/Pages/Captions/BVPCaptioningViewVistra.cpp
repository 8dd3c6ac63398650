#include "Pages/Captions/BVPCaptioningViewVistra.h"

#include "Controls/BVPClassicViewRepresentable.h"
#include "Controls/BVPForcedReason.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Pages/Captions/CaptioningNavKeys.h"
#include "Pages/Captions/OptionsSheet.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Vistra/Binding.h"
#include "Vistra/Button.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/List.h"
#include "Vistra/Section.h"
#include "Vistra/ShownName.h"
#include "Vistra/Text.h"

#include <QKeySequence>

using namespace Vistra;
using Keys = CaptioningNavKeys;

namespace {
constexpr char kCaptionsListKey[] = "AX_CAPTIONING_PROFILE_LIST";

// Management forces the stored styles: none can be written.
bool captionStylesForced() {
    return Platform::Services::current().preferences().isForced(QString::fromLatin1(BVCaptionAppearance::domain),
                                                                QString::fromLatin1(BVCaptionAppearance::profilesKey));
}

SheetOptions captionsSheetOptions() {
    SheetOptions options;
    options.allowsQuit = true;
    options.title = LocalizedString("caption.editStyle");
    return options;
}
} // namespace

void BVPCaptioningViewVistra::addAction() const {
    // The new style is kept from here on: Cancel puts back what the sheet
    // changed and leaves the style listed.
    if (auto* controller = model.delegate()) {
        controller->pressAddButton(nullptr);
        controller->clearEditingNewProfile();
    }
    // A style the store refused to make is not edited: the alert says why.
    if (!model.addRefusal->isEmpty()) return;
    model.optionSheetVisible = true;
}

void BVPCaptioningViewVistra::editAction() const {
    if (auto* controller = model.delegate()) controller->clearEditingNewProfile();
    // Opening the editor writes nothing: the style stays as stored (a size
    // no choice holds, a face this machine lacks) until the user changes it.
    model.optionSheetVisible = true;
}

void BVPCaptioningViewVistra::editSelectedIfEditable() const {
    if (const auto selected = model.selectedProfileObject(); selected && selected->editable.get()) editAction();
}

void BVPCaptioningViewVistra::removeAction() const {
    if (auto* controller = model.delegate()) controller->pressRemoveButton(nullptr);
}

View BVPCaptioningViewVistra::body() const {
    BVPCaptioningViewModel& m = model;
    const BVPCaptioningViewVistra page = *this;
    const std::optional<QString> selected = m.selectedProfileID.get();
    const auto selectedObject = m.selectedProfileObject();

    std::vector<View> rows = ForEach(
        m.profileListEntries.get(), [](const std::shared_ptr<BVPCaptioningProfileListEntry>& e) { return e->profileID.get(); },
        [selected, page](const std::shared_ptr<BVPCaptioningProfileListEntry>& e) {
            const bool showsEdit = e->editable.get() && selected && e->profileID.get() == *selected;
            View edit;
            if (showsEdit)
                edit = Button("global.button.edit", [page] { page.editAction(); })
                           .navigationKey(QStringLiteral("AX_EDIT"))
                           .keyboardShortcut(QKeySequence(Qt::Key_F2))
                           .controlSize(ControlSize::Mini);
            return HStack{nameText(e->name.get()), Spacer(), edit}.alignment(Alignment::Center);
        });
    const Binding<QString> selection(&m, [&m] { return m.selectedProfileID.get().value_or(QString()); },
                                     [&m](const QString& id) {
                                         m.selectedProfileID = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
                                     });
    const bool removable = selectedObject && selectedObject->editable.get();
    Platform::PreferenceStore& store = Platform::Services::current().preferences();
    const QString domain = QString::fromLatin1(BVCaptionAppearance::domain);
    const bool stylesForced = captionStylesForced();
    // The choice of style is the active one: while management forces it the
    // list's selection is locked, and so are adding and removing a style
    // (they also write the active one); the reason stands once, under the
    // list and its bar, and each locked control carries it as its tooltip.
    // A style is still edited, which writes no choice.
    const bool activeForced = store.isForced(domain, QString::fromLatin1(BVCaptionAppearance::activeProfileKey));
    const bool choiceForced = stylesForced || activeForced;
    const View list = BVPExplainedWhenForced(
        List(std::move(rows))
            .selection(selection)
            .selectionLocked(activeForced)
            .accessoryBar({BVPLockedControl(BVPAccessoryBarButton("global.button.add", [page] { page.addAction(); },
                                                                  QStringLiteral("AX_CAPTIONING_ADD_PROFILE"),
                                                                  QStringLiteral("plus")),
                                            choiceForced),
                           BVPLockedControl(BVPAccessoryBarButton("global.button.remove", [page] { page.removeAction(); },
                                                                  QStringLiteral("AX_CAPTIONING_REMOVE_PROFILE"),
                                                                  QStringLiteral("minus")),
                                            choiceForced, !removable)})
            // Return (and a double click) on a style edits it, as its Edit button does.
            .primaryAction([page](const QStringList&) { page.editSelectedIfEditable(); })
            .accessibilityLabel("caption.profiles")
            .navigationKey(QString::fromLatin1(kCaptionsListKey)),
        choiceForced)
        // Outside the lock: the editor locks its own rows.
        .sheet(bind(m.optionSheetVisible), [&m] { return View(OptionsSheet{m}); }, captionsSheetOptions())
        .alert(Binding<bool>(&m, [&m] { return !m.addRefusal->isEmpty(); },
                             [&m](const bool& shown) {
                                 if (!shown) m.addRefusal = QString();
                             }),
               Alert{"caption.addStyle.notSaved.title",
                     verbatim(m.addRefusal.get()),
                     {AlertButton{"global.button.ok", ButtonRole::Cancel, {}}}});

    View preview;
    if (BVPCaptioningPreviewView* view = m.previewTextView.get())
        preview = BVPClassicViewRepresentable{view}.body().frame({.height = 100, .infiniteMaxWidth = true});

    return Group{Section{preview, list},
                 BVPSettingToggle("caption.preferSDH.title", m.preferAccessibilityCaptionsToggle,
                                  Keys::AX_CAPTIONING_PREFER_SDH, {Text("caption.preferSDH.subtitle")}),
                 BVPSettingToggle("caption.languageMismatch.title", m.automaticSubtitlesShowWhenLanguageMismatch,
                                  Keys::AX_CAPTIONING_LANGUAGE_MISMATCH, {Text("caption.languageMismatch.subtitle")})};
}

BVPPageContent BVPCaptioningViewVistra::content() const {
    const BVPCaptioningViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPCaptioningViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    // Not a deep-link page: a revealed key of the editor opens the page only.
    return content;
}

Vistra::HostingWidget* BVPCaptioningViewVistra::make(BVPCaptioningViewModel& model) {
    return BVPPanelView::make(BVPPanel::captions, BVPCaptioningViewVistra{model}.content());
}

