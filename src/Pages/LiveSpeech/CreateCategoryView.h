#pragma once

#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Vistra/View.h"

#include <QStringList>

// The sheet that makes a category or, with model.isEditingCategory, renames
// and re-symbols model.editingCategory: the symbol preview, the name field
// (at most maxLength user-perceived characters), the note shown while the
// name is taken, the symbol grid, and OK (while the name is neither blank
// nor taken) and Cancel. Its working state lives in the model.
struct CreateCategoryView {
    BVPLiveSpeechViewModel& model;
    int maxLength = 40;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    QStringList availableSymbols() const;
    bool isCategoryNameTaken() const;
    bool isCategoryNameBlank() const;
    // What showing the sheet sets: the symbol and the name to start from.
    void setUp() const;
    void saveCategory() const;
    void cancelCategory() const;

private:
    void createCategory() const;
    void updateCategoryName() const;
    void updateCategorySymbol() const;
    void close() const;
};
