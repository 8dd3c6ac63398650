#pragma once

#include <memory>

namespace Platform {
class PreferenceJournal;
}

namespace Vistra {

// What a sheet's opener writes just before the sheet shows belongs to the
// sheet. While a SheetOpening lives (a control's action, a binding write, a
// reveal that opens a sheet), and until the main-queue turns posted
// meanwhile have run (the rebuild that opens the sheet among them), every
// preference write is noted in one journal, which the next sheet to open
// takes as its own: its Cancel takes those writes back too. Main thread.
class SheetOpening {
public:
    SheetOpening();
    ~SheetOpening();
    SheetOpening(const SheetOpening&) = delete;
    SheetOpening& operator=(const SheetOpening&) = delete;

    // The journal of a sheet opening now: the pending opening's, else one
    // opened now; null while no services are installed.
    static std::shared_ptr<Platform::PreferenceJournal> journalForSheet();
};

} // namespace Vistra
