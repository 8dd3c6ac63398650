/*
 * Shows one category as a button row and, when pressed, prepares the model for the phrases sheet.
 * openCategory() reloads the categories, then copies the chosen one into the fields the sheet and
 * its editors read.
 */
#include "Pages/LiveSpeech/CategoryView.h"

#include "Controls/BVPID.h"
#include "Pages/LiveSpeech/LiveSpeechNavKeys.h"
#include "Pages/LiveSpeech/SavedPhrasesEditView.h"
#include "Vistra/ShownName.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"

#include <memory>

using namespace Vistra;

// The key is built from the localised name, so it changes with a rename and is the same for two
// categories of one name.
QString CategoryView::rowKey(const Platform::LiveSpeechCategory& category) {
    return rawValue(LiveSpeechNavKeys::AX_LIVE_SPEECH_CATEGORY_DETAIL) + u'.' + category.localizedName;
}

void CategoryView::openCategory(BVPLiveSpeechViewModel& model, const Platform::LiveSpeechCategory& shown) {
    // The row may show an older copy: the sheet opens on what is stored now.
    model.reloadCategories();
    // Falls back to the row's copy when the category has no identifier or is no longer stored.
    Platform::LiveSpeechCategory category =
        shown.categoryIdentifier ? model.categoryWithIdentifier(*shown.categoryIdentifier).value_or(shown) : shown;
    model.showingPhrasesSheet = true;
    model.currentCategoryName = category.localizedName;
    model.selectedCategoryName = category.localizedName;
    model.selectedCategorySymbol = category.symbol;
    model.editingCategory = category;
    // Moving the phrases out empties category, so this must stay after editingCategory has taken
    // its full copy.
    model.savedCategoryPhrases = std::move(category.phrases);
}

View CategoryView::body() const {
    BVPLiveSpeechViewModel* m = &model;
    // One copy however often the button's action is copied: a category can
    // hold thousands of phrases.
    const auto shown = std::make_shared<const Platform::LiveSpeechCategory>(category);
    const ShownText name = shownName(category.localizedName);
    const View button = withWholeName(Button(verbatim(name.shown), [m, shown] { openCategory(*m, *shown); })
                                          .icon(category.symbol)
                                          .buttonStyle(ButtonStyle::Borderless),
                                      name);
    return HStack{BVPID(button, rowKey(category)), Spacer()}.alignment(Alignment::Center);
}
