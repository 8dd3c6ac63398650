#include "Pages/Captions/BVPCaptioningViewVistra.h"

#include "Controls/BVPClassicViewRepresentable.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Framework/NavKeys/CaptioningNavKeys.h"
#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Pages/Captions/OptionsSheet.h"
#include "Vistra/Binding.h"
#include "Vistra/Button.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/List.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;
using Keys = CaptioningNavKeys;

namespace {
constexpr char kCaptionsListKey[] = "AX_CAPTIONING_PROFILE_LIST";

SheetOptions captionsSheetOptions() {
    SheetOptions options;
    options.allowsQuit = true;
    options.title = LocalizedString("caption.editStyle");
    return options;
}

bool captionsIsSheetKey(const QString& anchor) {
    const std::optional<Keys> key = navKeyForAnchor<Keys>(anchor);
    return key && *key != Keys::AX_CAPTIONING_PREFER_SDH && *key != Keys::AX_CAPTIONING_LANGUAGE_MISMATCH;
}
} // namespace

void BVPCaptioningViewVistra::addAction() const {
    if (auto* controller = model.delegate<BVPCaptioningViewController>()) {
        controller->pressAddButton(nullptr);
        controller->clearEditingNewProfile();
    }
    model.optionSheetVisible = true;
}

void BVPCaptioningViewVistra::editAction() const {
    if (auto* controller = model.delegate<BVPCaptioningViewController>()) controller->clearEditingNewProfile();
    model.optionSheetVisible = true;
    if (auto selected = model.selectedProfileObject()) selected->setBackgroundColor(selected->backgroundColorVistra.get());
}

void BVPCaptioningViewVistra::removeAction() const {
    if (auto* controller = model.delegate<BVPCaptioningViewController>()) controller->pressRemoveButton(nullptr);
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
                           .controlSize(ControlSize::Mini);
            return HStack{Text(LocalizedString::verbatim(e->name.get())), Spacer(), edit}.alignment(Alignment::Center);
        });
    const Binding<QString> selection([&m] { return m.selectedProfileID.get().value_or(QString()); },
                                     [&m](const QString& id) {
                                         m.selectedProfileID = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
                                     });
    const bool removable = selectedObject && selectedObject->editable.get();
    const View list =
        List(std::move(rows))
            .selection(selection)
            .accessoryBar({BVPAccessoryBarButton("global.button.add", [page] { page.addAction(); },
                                                 QStringLiteral("AX_CAPTIONING_ADD_PROFILE")),
                           BVPAccessoryBarButton("global.button.remove", [page] { page.removeAction(); },
                                                 QStringLiteral("AX_CAPTIONING_REMOVE_PROFILE"))
                               .disabled(!removable)})
            .accessibilityLabel("caption.profiles")
            .navigationKey(QString::fromLatin1(kCaptionsListKey))
            .sheet(bind(m.optionSheetVisible), [&m] { return View(OptionsSheet{m}); },
                   captionsSheetOptions());

    View preview;
    if (BVPCaptioningPreviewView* view = m.previewTextView.get())
        preview = BVPClassicViewRepresentable{view}.body().frame({.height = 100, .infiniteMaxWidth = true});

    return Group{Section{preview, list},
                 BVPSettingToggle("caption.preferSDH.title", m.preferAccessibilityCaptionsToggle,
                                  Keys::AX_CAPTIONING_PREFER_SDH, {Text("caption.preferSDH.subtitle")}),
                 BVPSettingToggle("caption.languageMismatch.title", m.automaticSubtitlesShowWhenLanguageMismatch,
                                  Keys::AX_CAPTIONING_LANGUAGE_MISMATCH, {Text("caption.languageMismatch.subtitle")})};
}

std::optional<AnyNavKey> BVPCaptioningViewVistra::deepLinkTarget(const QString& anchor) const {
    if (!captionsIsSheetKey(anchor)) return std::nullopt;
    // The list row: the sheet edits its selected style.
    AnyNavKey list;
    list.enumeration = NavKeys::Traits<Keys>::enumeration;
    list.name = QString::fromLatin1(kCaptionsListKey);
    return list;
}

void BVPCaptioningViewVistra::openDeepLink(const QString& anchor) const {
    if (captionsIsSheetKey(anchor)) editAction();
}

BVPPageContent BVPCaptioningViewVistra::content() const {
    const BVPCaptioningViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPCaptioningViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    content.deepLinkTarget = [page](const QString& anchor) { return page.deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPCaptioningViewVistra::make(BVPCaptioningViewModel& model) {
    return BVPPanelView::make(BVPPanel::captions, BVPCaptioningViewVistra{model}.content());
}

QWidget* BVPCaptioningViewGenerator::viewWithModel(QObject* model) {
    auto* m = qobject_cast<BVPCaptioningViewModel*>(model);
    return m ? BVPCaptioningViewVistra::make(*m) : nullptr;
}
