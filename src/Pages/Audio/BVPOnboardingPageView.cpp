/*
 * Lays out a set-up page as a heading above a form, and the bullet list such a page can show; both
 * functions turn texts and views into a new view and keep no state between calls.
 */
#include "Pages/Audio/BVPOnboardingPageView.h"

#include "Framework/BVPSymbolIcons.h"
#include "Vistra/Form.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Text.h"

using namespace Vistra;

namespace {
constexpr int kOnboardingBulletIconSize = 28;
} // namespace

View BVPOnboardingPageView(const LocalizedString& title, const View& content) {
    AccessibilityTraits heading;
    heading.isHeader = true;
    // An empty title gives an empty view, so no wordless heading is announced.
    const View titleView = title.isEmpty() ? View() : Text(title).font(Font::Title).accessibilityTraits(heading);
    return VStack{titleView, Form({content})}.alignment(Alignment::Leading).spacing(20).padding(24);
}

View BVPOnboardingBulletList(const std::vector<BVPOnboardingBulletItem>& items) {
    std::vector<View> rows;
    for (const BVPOnboardingBulletItem& item : items) {
        // The symbol gets an empty spoken label; the title and description beside it carry the
        // words.
        const View icon = Image(BVPSymbolIcons::icon(item.iconName), kOnboardingBulletIconSize)
                              .foregroundStyle(Foreground::Accent)
                              .accessibilityLabel(verbatim(QString()));
        rows.push_back(HStack{icon, VStack{Text(item.title).font(Font::Headline), Text(item.description)}
                                        .alignment(Alignment::Leading)
                                        .spacing(4)}
                           .alignment(Alignment::Top)
                           .spacing(12));
    }
    // No items give an empty stack, not an error.
    return VStack(std::move(rows)).alignment(Alignment::Leading).spacing(30);
}
