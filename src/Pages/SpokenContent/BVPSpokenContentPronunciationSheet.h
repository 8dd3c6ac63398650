#pragma once

#include "Pages/SpokenContent/BVPSpokenContentPronunciationManager.h"
#include "Vistra/View.h"

#include <QStringList>
#include <memory>
#include <optional>

// The pronunciations of one language, searchable, beside the selected
// one's editor; add, remove, the language picker and Done. It owns one
// manager per presentation; the speech settings are written by Add and Done
// only, each time with the whole list.
class BVPSpokenContentPronunciationSheet {
public:
    class State : public Platform::ObservableObject {
    public:
        State();
        const std::unique_ptr<BVPSpokenContentPronunciationManager> pronunciationManager;
        Platform::Published<QString> searchTerm{this};
        Platform::Published<bool> showingDeleteAlert{this, false};
        // Set it through setLanguage, which also clears the selection.
        Platform::Published<QString> language{this};
        // The locales that have voices, once the speech service has answered.
        Platform::Published<std::optional<QStringList>> languages{this};
        // Where the focus goes after Add (the new record's text) and Remove
        // (the list), so typing never goes nowhere; each follows the focus
        // once there.
        Platform::Published<std::optional<QUuid>> focusedText{this};
        Platform::Published<bool> listFocused{this, false};

        void setLanguage(const QString& code);
        // The records of the sheet's language that the search matches, in list order.
        BVPPronunciationList filteredPronunciations() const;
        // A new record of the sheet's language at the end, stored with the
        // whole list, selected (its text focused) on a later turn.
        void add();
        // Removes the selected record (not stored until Done or Add); the
        // list takes the focus.
        void removeSelected();
        // Stores the whole list.
        void done();
    };

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
    static Vistra::View content(State& state);
    static double widthFactor() { return 1.0; }
};
