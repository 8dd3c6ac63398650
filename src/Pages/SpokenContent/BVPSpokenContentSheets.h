#pragma once

#include "Pages/SpokenContent/BVPSpokenContentViewModel.h"
#include "Vistra/View.h"

// The option sheets of the spoken-content page. Each control writes at
// once; Cancel has the page controller (or the announcements sheet
// controller) write back the values cached when the sheet opened.

// Voice, phrase, delay and a test sample of spoken announcements.
struct SpeakAnnouncementsSheet {
    BVPSpokenContentViewModel& model;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
    // "3 seconds": what assistive technology reads for a delay position.
    static QString delayAccessibilityValue(double position);
    // "5 s": the label of the delay slider's mark 0 to 5.
    static QString delayMarkLabel(int mark);
};

// The editor of the custom phrases: edits a copy, stored only by OK.
struct SpeakAnnouncementsPhraseEditSheet {
    BVPSpokenContentViewModel& model;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The key combination, highlighting and speech-controller options of speak selection.
struct SpeakSelectionSheet {
    BVPSpokenContentViewModel& model;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// When, how verbosely and after what delay the item under the pointer is spoken.
struct SpeakItemUnderPointerSheet {
    BVPSpokenContentViewModel& model;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// Which kinds of typing feedback are spoken.
struct TypingEchoSheet {
    BVPSpokenContentViewModel& model;
    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
