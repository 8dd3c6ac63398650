#include "Pages/Captions/BVPCaptioningViewModel.h"

#include "Pages/Captions/BVPCaptioningViewController.h"
#include "Platform/Support/BVCaptionSettings.h"

BVPCaptioningViewModel::BVPCaptioningViewModel(QObject* parent)
    : BVPModel(parent),
      preferAccessibilityCaptionsToggle{this, BVPreferAccessibilityCaptionsIsEnabledSetting(),
                                        tells(&BVPCaptioningViewController::pressPreferAccessibilityCaptions)},
      automaticSubtitlesShowWhenLanguageMismatch{
          this, BVAutomaticSubtitlesShowWhenLanguageMismatchSetting(),
          tells(&BVPCaptioningViewController::pressAutomaticSubtitlesShowWhenLanguageMismatch)},
      selectedProfileID{this, std::nullopt, tells(&BVPCaptioningViewController::tableViewSelectionDidChange)} {}

std::shared_ptr<BVPCaptioningProfileListEntry> BVPCaptioningViewModel::selectedProfileObject() const {
    const std::optional<QString> selected = selectedProfileID.get();
    if (!selected) return nullptr;
    for (const auto& entry : profileListEntries.get())
        if (entry && entry->profileID.get() == *selected) return entry;
    return nullptr;
}
