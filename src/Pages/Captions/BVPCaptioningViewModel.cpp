/*
 * Ties the two caption switches and the style selection to the delegate's handlers, and looks up
 * the selected style's entry in the published list.
 */
#include "Pages/Captions/BVPCaptioningViewModel.h"

#include "Platform/Support/BVCaptionSettings.h"

// Each switch is built on a caption setting; the selection starts at nullopt instead, so no style
// is selected until one is assigned.
BVPCaptioningViewModel::BVPCaptioningViewModel(QObject* parent)
    : BVPModelOf(parent),
      preferAccessibilityCaptionsToggle{this, BVPreferAccessibilityCaptionsIsEnabledSetting(),
                                        tells(&Delegate::pressPreferAccessibilityCaptions)},
      automaticSubtitlesShowWhenLanguageMismatch{
          this, BVAutomaticSubtitlesShowWhenLanguageMismatchSetting(),
          tells(&Delegate::pressAutomaticSubtitlesShowWhenLanguageMismatch)},
      selectedProfileID{this, std::nullopt, tells(&Delegate::tableViewSelectionDidChange)} {}

// Null when nothing is selected or the ID is not listed, so callers must check before use.
std::shared_ptr<BVPCaptioningProfileListEntry> BVPCaptioningViewModel::selectedProfileObject() const {
    const std::optional<QString> selected = selectedProfileID.get();
    if (!selected) return nullptr;
    // Null entries are skipped, and the first match wins if an ID repeats.
    for (const auto& entry : profileListEntries.get())
        if (entry && entry->profileID.get() == *selected) return entry;
    return nullptr;
}

#include "moc_BVPCaptioningViewModel.cpp"
