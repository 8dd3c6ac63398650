/*
 * Builds the search-key lists of pages whose keys are spread over several enumerations. Each
 * function hands its enumerations to anyKeys, so the order of the template arguments, then the
 * case order within each, is the order of the list. Lists with fixed content are built at the
 * first call and then shared by reference, while textSizeSearchKeys returns a new list each time
 * because a feature flag decides what it holds.
 */
#include "Framework/NavKeys/SearchKeys.h"

#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/NavKeys/AllNavKeys.h"

const std::vector<AnyNavKey>& zoomSearchKeys() {
    static const auto keys = anyKeys<ZoomNavKeys, AdvancedNavKeys, ChooseDisplayNavKeys>();
    return keys;
}

std::vector<AnyNavKey> textSizeSearchKeys() {
    // Asked at each call instead of being frozen in a static; the menu sheet's keys follow the
    // font-size keys.
    if (isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeMenus))
        return anyKeys<FontSizeSheetNavKeys, MenuOptionsSheetNavKeys>();
    return anyKeys<FontSizeSheetNavKeys>();
}

const std::vector<AnyNavKey>& spokenContentSearchKeys() {
    static const auto keys =
        anyKeys<SpokenContentNavKeys, SpokenContentPronunciationsNavKeys, SpeakAnnouncementsNavKeys,
                SpeakSelectionNavKeys, SpeakItemUnderPointerNavKeys, TypingEchoNavKeys>();
    return keys;
}

const std::vector<AnyNavKey>& audioSearchKeys() {
    static const auto keys = anyKeys<AudioNavKeys, HeadphoneSettingsNavKeys, BackgroundSoundsSheetNavKeys,
                                     HeadphoneAccommodationNavKeys>();
    return keys;
}

const std::vector<AnyNavKey>& voiceControlSearchKeys() {
    static const auto keys =
        anyKeys<VoiceControlNavKeys, ActionsNavKeys, CommandsSheetNavKeys, VocabularySheetNavKeys>();
    return keys;
}

const std::vector<AnyNavKey>& keyboardSearchKeys() {
    static const auto keys = anyKeys<KeyboardNavKeys, KeyboardAccessNavKeys, StickyKeysNavKeys, SlowKeysNavKeys,
                                     VirtualKeyboardNavKeys>();
    return keys;
}

const std::vector<AnyNavKey>& switchControlSearchKeys() {
    static const auto keys = anyKeys<SwitchControlNavKeys, SwitchTimingNavKeys, NavigationTimingNavKeys>();
    return keys;
}

const std::vector<AnyNavKey>& pointerControlSearchKeys() {
    static const auto keys =
        anyKeys<PointerControlNavKeys, MouseOptionsNavKeys, TrackpadOptionsNavKeys, MouseKeysOptionsNavKeys,
                AlternatePointerActionsOptionsNavKeys, HeadPointerOptionsNavKeys>();
    return keys;
}
