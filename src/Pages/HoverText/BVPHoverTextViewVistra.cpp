/*
 * Builds the page's three switch rows and finds which option sheet an anchor belongs to. A row's
 * info button and openDeepLink() both end in openSheet(), which has the model read its settings
 * and then raises the flag that presents the sheet. content() packs the body, the model to observe
 * and the two deep-link calls for the page wrapper, and make() passes that pack to BVPPanelView.
 * The page keeps nothing but a reference to the model, so the model must outlive the widget built
 * from it.
 */
#include "Pages/HoverText/BVPHoverTextViewVistra.h"

#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSwitchWithOptions.h"
#include "Pages/HoverText/HoverTextNavKeys.h"
#include "Pages/HoverText/HoverColorOptionsSheet.h"
#include "Pages/HoverText/HoverTextOptionsSheet.h"
#include "Pages/HoverText/HoverTypingOptionsSheet.h"
#include "Platform/Localization.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;
using Model = BVPHoverTextViewModel;

namespace {

enum class HoverSheet { text, color, typing };

// Loads a sheet's settings without writing them back, then shows it.
void openSheet(Model& model, HoverSheet which) {
    model.updateProgrammatically([&] {
        switch (which) {
        case HoverSheet::text: model.readHoverTextSheetPreferences(); break;
        case HoverSheet::color: model.readHoverColorSheetPreferences(); break;
        case HoverSheet::typing: model.readHoverTypingSheetPreferences(); break;
        }
    });
    // Raised after the read, so the sheet is first built with fresh settings and with the curated
    // colours that its read loads.
    switch (which) {
    case HoverSheet::text: model.showHoverTextOptionsSheet = true; break;
    case HoverSheet::color: model.showHoverColorOptionsSheet = true; break;
    case HoverSheet::typing: model.showHoverTypingOptionsSheet = true; break;
    }
}

// Tries the hover-text keys, then the hover-typing ones. The anchor of AX_HOVER_TYPING_BG_COLOR
// misses the first set and gives typing; that of AX_HOVER_COLOR_BG_COLOR is in neither and gives
// nullopt.
std::optional<HoverSheet> sheetForAnchor(const QString& anchor) {
    if (navKeyForAnchor<HoverTextNavKeys>(anchor)) return HoverSheet::text;
    if (navKeyForAnchor<HoverTypingNavKeys>(anchor)) return HoverSheet::typing;
    return std::nullopt;
}

// An empty text gives an empty list, not a list with one blank line. Other text goes in verbatim
// because the model holds finished wording, not a string key.
std::vector<LocalizedString> description(const QString& text) {
    if (text.isEmpty()) return {};
    return {LocalizedString::verbatim(text)};
}

// A switch row (locked while management forces it, each change one undo
// step) with the info button that opens its sheet; the sheet is presented
// while its flag holds.
View switchRow(const char* titleKey, Model::Setting<bool>& isOn, HoverTextTabNavKeys navKey,
               std::vector<LocalizedString> details, std::function<void()> showOptions,
               Platform::Published<bool>* sheetShown = nullptr, std::function<View()> sheet = {}) {
    // Title and undo title take the key as it is; the options label needs the translated title,
    // which fills the placeholder of its own translated text.
    const QString key = QString::fromLatin1(titleKey);
    return BVPSwitchWithOptions({.title = key,
                                 .details = std::move(details),
                                 .isOn = bind(isOn),
                                 .navKey = navKey,
                                 .optionsLabel = Platform::localized("hoverText.optionsButton").arg(Platform::localized(key)),
                                 .openOptions = std::move(showOptions),
                                 .forced = BVPForcedBy(isOn.canSet),
                                 .undoActionTitle = key,
                                 .sheetShown = sheetShown,
                                 .sheet = std::move(sheet)});
}

} // namespace

View BVPHoverTextViewVistra::body() const {
    // The closures below capture the model through m, not this page value, so they stay valid
    // after body() returns and the page copy is gone.
    Model& m = model;
    const View textRow = switchRow(
        "zoom.enableHoverText", m.enableHoverText, HoverTextTabNavKeys::AX_HOVER_TEXT_ENABLE,
        description(m.hoverTextDescription.get()), [&m] { openSheet(m, HoverSheet::text); },
        &m.showHoverTextOptionsSheet, [&m] { return View(HoverTextOptionsSheet{m}); });
    // The colour sheet is presented without the quit allowance the other two have.
    const View colorRow =
        Group{switchRow("zoom.enableHoverColor", m.enableHoverColor, HoverTextTabNavKeys::AX_HOVER_COLOR_ENABLE,
                        description(m.hoverColorDescription.get()), [&m] { openSheet(m, HoverSheet::color); })}
            .sheet(bind(m.showHoverColorOptionsSheet), [&m] { return View(HoverColorOptionsSheet{m}); });
    // The model has no description for hover typing, hence the empty details.
    const View typingRow = switchRow(
        "zoom.enableHoverTyping", m.enableHoverTyping, HoverTextTabNavKeys::AX_HOVER_TYPING_ENABLE, {},
        [&m] { openSheet(m, HoverSheet::typing); }, &m.showHoverTypingOptionsSheet,
        [&m] { return View(HoverTypingOptionsSheet{m}); });
    return Section{textRow, colorRow, typingRow};
}

// sheetForAnchor() yields text or typing but not color, so a two-way choice is enough here. If it
// came to return color, this would name the typing row.
std::optional<AnyNavKey> BVPHoverTextViewVistra::deepLinkTarget(const QString& anchor) const {
    const auto sheet = sheetForAnchor(anchor);
    if (!sheet) return std::nullopt;
    return *sheet == HoverSheet::text ? AnyNavKey(HoverTextTabNavKeys::AX_HOVER_TEXT_ENABLE)
                                      : AnyNavKey(HoverTextTabNavKeys::AX_HOVER_TYPING_ENABLE);
}

void BVPHoverTextViewVistra::openDeepLink(const QString& anchor) const {
    if (const auto sheet = sheetForAnchor(anchor)) openSheet(model, *sheet);
}

BVPPageContent BVPHoverTextViewVistra::content() const {
    // The closures hold a copy of the page because make() calls content() on a temporary that is
    // gone before they run. The copy still refers to the same model.
    const BVPHoverTextViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPHoverTextViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    content.deepLinkTarget = [page](const QString& anchor) { return page.deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPHoverTextViewVistra::make(BVPHoverTextViewModel& model) {
    return BVPPanelView::make(BVPPanel::hoverText, BVPHoverTextViewVistra{model}.content());
}
