#pragma once

#include "Pages/LiveSpeech/BVPLiveSpeechViewModel.h"
#include "Vistra/View.h"

#include <functional>

// The sheet of one category (model.editingCategory, headed by
// model.currentCategoryName): the Recents limit for Recents, the category's
// phrase editor with the note shown while a typed phrase is taken, and in
// its toolbar Edit and Delete for the user's categories and Done.
struct CategoryPhrasesSheet {
    BVPLiveSpeechViewModel& model;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // Deletes model.editingCategory, reloads and sorts the categories.
    static void deleteCategory(BVPLiveSpeechViewModel& model);
};

// view, with the alert that tells model.storeRefusal while shownHere
// answers true; closing it clears the refusal.
Vistra::View LiveSpeechRefusalAlert(const Vistra::View& view, BVPLiveSpeechViewModel& model,
                                    std::function<bool()> shownHere);
