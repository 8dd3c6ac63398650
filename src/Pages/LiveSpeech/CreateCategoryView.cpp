/*
 * Builds the sheet for one category and carries its result to the phrase store. Showing it runs
 * setUp, which loads the model's selected name and symbol; the name field and the symbol grid then
 * change those two values, and the checks for a blank or taken name decide whether OK can be
 * pressed. OK runs saveCategory, which writes through LiveSpeechPhraseStore and closes the sheet,
 * refused or not; Cancel closes it without writing to the store. The view itself keeps no edits:
 * they live in the model, which setUp fills afresh when the sheet appears.
 */
#include "Pages/LiveSpeech/CreateCategoryView.h"

#include "Controls/BVPSheetToolbar.h"
#include "Framework/BVPUtilities.h"
#include "Pages/LiveSpeech/CategoryNameField.h"
#include "Pages/LiveSpeech/CategorySymbolSource.h"
#include "Pages/LiveSpeech/SymbolImageView.h"
#include "Platform/Log.h"
#include "Vistra/AdaptiveGrid.h"
#include "Vistra/Hosted.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Text.h"

using namespace Vistra;
using Platform::LiveSpeechPhraseStore;

namespace {
// function and line come from the caller: __LINE__ written here would name this helper instead of
// the failed step.
void logCategoryStoreFailure(const QString& text, const char* function, int line) {
    Platform::logWrite(Platform::LogLevel::Error, Platform::logBrivel(), text, function, __FILE__, line);
}

// The user is told the category was not kept as entered.
void tellCategoryRefusal(BVPLiveSpeechViewModel& model) {
    // Reads the entered name from the model, so it has to run before saveCategory empties
    // selectedCategoryName.
    model.storeRefusal = BVPLOCSTR("liveSpeech.refused.category").arg(model.selectedCategoryName.get());
}
} // namespace

QStringList CreateCategoryView::availableSymbols() const {
    QStringList symbols;
    for (const QString& name : CategorySymbolSource::allSymbolImageNames())
        if (!model.usedSymbolImages->contains(name)) symbols << name;
    return symbols;
}

bool CreateCategoryView::isCategoryNameTaken() const {
    const QString& entered = model.selectedCategoryName.get();
    // Stored names are told apart exactly: letter case and spaces count.
    for (const Platform::LiveSpeechCategory& category : model.savedCategories.get()) {
        if (category.name != entered) continue;
        // While editing, a match with the category's own name is no clash. With
        // currentCategoryName "Work", entering "Work" gives false, entering a stored "Home" gives
        // true, and "work" passes unless it is stored too.
        return !model.isEditingCategory.get() || entered != model.currentCategoryName.get();
    }
    return false;
}

// Trimming serves only this check: "  " counts as blank, while " Work" is saved with its leading
// space.
bool CreateCategoryView::isCategoryNameBlank() const { return model.selectedCategoryName->trimmed().isEmpty(); }

void CreateCategoryView::setUp() const {
    if (model.isEditingCategory.get()) {
        model.selectedCategorySymbol = model.editingCategory->symbol;
        model.selectedCategoryName = model.editingCategory->localizedName;
    } else {
        model.selectedCategorySymbol = CategorySymbolSource::firstAvailableSymbol(model.usedSymbolImages.get());
        model.selectedCategoryName = QString();
    }
}

void CreateCategoryView::createCategory() const {
    if (!LiveSpeechPhraseStore::addCategory(model.selectedCategoryName.get(), model.selectedCategorySymbol.get())) {
        logCategoryStoreFailure(QStringLiteral("BrivelPrefs:Could not create category with name ") +
                                    model.selectedCategoryName.get() + QStringLiteral("."),
                                "createCategory()", __LINE__);
        tellCategoryRefusal(model);
        return;
    }
    model.reloadCategories();
}

// Nothing is written when the name equals the one the category had, so a change of symbol alone
// makes no rename; updateCategorySymbol likewise skips an unchanged symbol.
void CreateCategoryView::updateCategoryName() const {
    if (model.editingCategory->localizedName == model.selectedCategoryName.get()) return;
    if (!LiveSpeechPhraseStore::renameCategory(model.editingCategory->categoryIdentifier.value_or(QString()),
                                               model.selectedCategoryName.get())) {
        logCategoryStoreFailure(QStringLiteral("BrivelPrefs:Could not update category with name ") +
                                    model.selectedCategoryName.get() + QStringLiteral("."),
                                "updateCategoryName()", __LINE__);
        tellCategoryRefusal(model);
    }
}

void CreateCategoryView::updateCategorySymbol() const {
    if (model.editingCategory->symbol == model.selectedCategorySymbol.get()) return;
    if (!LiveSpeechPhraseStore::changeCategorySymbol(model.editingCategory->categoryIdentifier.value_or(QString()),
                                                     model.selectedCategorySymbol.get())) {
        logCategoryStoreFailure(QStringLiteral("BrivelPrefs:Could not update category with symbol ") +
                                    model.selectedCategorySymbol.get() + QStringLiteral("."),
                                "updateCategorySymbol()", __LINE__);
        tellCategoryRefusal(model);
    }
}

void CreateCategoryView::close() const { model.showingAddCategorySheet = false; }

void CreateCategoryView::saveCategory() const {
    // Set before the store is written: while editing, isCategoryNameTaken exempts
    // currentCategoryName, so the new name does not count as taken once the reloaded categories
    // contain it.
    model.currentCategoryName = model.selectedCategoryName.get();
    if (model.isEditingCategory.get()) {
        // Both steps run even if the first is refused, as each names the category by identifier
        // and not by its name; one reload then covers both.
        updateCategoryName();
        updateCategorySymbol();
        model.reloadCategories();
    } else {
        createCategory();
        // Comes after createCategory, which still needs the entered name and symbol for the store
        // and for its refusal text.
        model.selectedCategoryName = QString();
        model.selectedCategorySymbol = CategorySymbolSource::firstAvailableSymbol(model.usedSymbolImages.get());
    }
    close();
}

void CreateCategoryView::cancelCategory() const {
    close();
    model.selectedCategoryName = QString();
    model.selectedCategorySymbol = CategorySymbolSource::firstAvailableSymbol(model.usedSymbolImages.get());
}

View CreateCategoryView::body() const {
    // The callbacks capture copies and a pointer to the model, not this: the view is a value that
    // may be gone when they run. The model has to outlive them.
    const CreateCategoryView self = *this;
    BVPLiveSpeechViewModel* m = &model;
    std::vector<View> cells;
    for (const QString& symbol : availableSymbols())
        cells.push_back(View(SymbolImageView{symbol, symbol == model.selectedCategorySymbol.get(),
                                             [m, symbol] { m->selectedCategorySymbol = symbol; },
                                             &model.selectedCategorySymbol})
                            .id(symbol));
    const int length = maxLength;
    const View name = Hosted([m, length] { return new CategoryNameField(*m, length); })
                          .accessibilityLabel("liveSpeech.category.name")
                          .navigationKey(QStringLiteral("AX_LIVE_SPEECH_CATEGORY_NAME"))
                          .padding(QMargins(30, 0, 30, 0));
    // The note stays in the stack and is hidden rather than left out.
    const View taken = Text("liveSpeech.category.taken")
                           .font(Font::Caption)
                           .foregroundStyle(Foreground::Critical)
                           .navigationKey(QStringLiteral("AX_LIVE_SPEECH_CATEGORY_TAKEN"))
                           .hidden(!isCategoryNameTaken());
    const View content =
        VStack{SymbolPlatter{bind(model.selectedCategorySymbol)}, name, taken,
               AdaptiveGrid(std::move(cells), GridOptions{.minimumItemWidth = SymbolImageCell::side, .rowSpacing = 4})
                   .padding(QMargins(30, 10, 30, 20))}
            .alignment(Alignment::Center)
            .frame({.width = 400, .minHeight = 450})
            .onAppear([self] { self.setUp(); });
    // Worked out while the body is built and captured as a plain bool, so OK follows the typing
    // only when the body is built again.
    const bool okDisabled = isCategoryNameTaken() || isCategoryNameBlank();
    const View withOk = content.toolbarItem(ToolbarPlacement::Confirmation, [self, okDisabled] {
        return BVPSheetToolbarOkButton([self] { self.saveCategory(); }, "global.button.ok", false)
            .body()
            .disabled(okDisabled);
    });
    return BVPSheetToolbarButton{ToolbarPlacement::Cancellation, [self] { self.cancelCategory(); },
                                 "global.button.cancel", QStringLiteral("AX_CANCEL"),
                                 BVPKeyboardShortcut::cancelAction, false}
        .placedIn(withOk)
        .presentationAllowsQuit();
}
