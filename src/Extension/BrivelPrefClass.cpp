/*
 * Fills a table that translates legacy anchors to current keys, and forwards requests to open
 * another pane to the settings host. The single registry is made on the first call of shared(),
 * which then installs it as the pane switcher. A pane request is first translated to an extension
 * identifier and then handed to the host.
 */
#include "Extension/BrivelPrefClass.h"

#include "Framework/Host/SettingsHostProtocol.h"
#include "Framework/Host/SettingsProtocol.h"
#include "Pages/Audio/BVPAudioViewController.h"

BrivelPrefClass& BrivelPrefClass::shared() {
    static auto* registry = [] {
        auto* r = new BrivelPrefClass;  // never released
        BVPPaneSwitcher::install(r);
        return r;
    }();
    return *registry;
}

// This runs inside the static initialiser of shared(), so nothing called from here may call
// shared() again: re-entering an initialiser still in progress is undefined behaviour.
BrivelPrefClass::BrivelPrefClass() {
    add("Captioning", "captions");
    add("Virtual_Keyboard", "AX_VIRTUAL_KEYBOARD");
    add("Dwell", "virtualKeyboardDwell");
    add("Full_Keyboard_Access", "AX_FKA_ENABLE_CHECKBOX");
    add("Mouse", "mouseAndTrackpad");
    add("Alternate_Pointer_Actions", "alternateControlMethods");
    add("Head_Pointer", "alternateControlMethods");
    add("Media_Descriptions", "descriptions");
    add("Seeing_Display", "display");
    add("Seeing_Cursor", "pointer");
    add("Seeing_ColorFilters", "colorFilters");
    add("Seeing_NarraLine", "narraLine");
    add("Seeing_Zoom", "zoom");
    add("Seeing_Zoom_Options", "zoomAdvancedOptions");
    add("Dictation", "voiceControl");
    add("Switch", "switchControl");
    add("TextToSpeech", "spokenContent");
    add("Accessibility_Shortcut", "shortcut");
    add("LiveCaptions", "systemTranscription");
    add("VocalShortcuts", "avs");
    add("GuestPass", "guestPass");
    perServicesOwned<BVPAudioViewController>();  // made with the registry, for the services then installed
    add("Hearing", "hearingAids");
}

void BrivelPrefClass::add(const char* anchor, const char* replacement) {
    // Anchors are stored in lower case because mappedKey compares exactly: "seeing_zoom" gives
    // "zoom", while "Seeing_Zoom" would come back unchanged.
    _urlParameterMapping.emplace_back(QString::fromLatin1(anchor).toLower(), QString::fromLatin1(replacement));
}

QString BrivelPrefClass::mappedKey(const QString& lowerCasedKey) const {
    for (const auto& [anchor, replacement] : _urlParameterMapping)
        if (anchor == lowerCasedKey) return replacement;
    // A key that is already current passes through, so callers need not know which kind they hold.
    return lowerCasedKey;
}

QString BrivelPrefClass::extensionIdentifier(const QString& paneIdentifier) {
    if (paneIdentifier == QStringLiteral("Speech")) return QStringLiteral("com.orvelle.Ovik-Settings.extension");
    if (paneIdentifier == QStringLiteral("Sound")) return QStringLiteral("com.orvelle.Sound-Settings.extension");
    if (paneIdentifier == QStringLiteral("com.orvelle.preference.keyboard"))
        return QStringLiteral("com.orvelle.Keyboard-Settings.extension");
    return paneIdentifier;
}

void BrivelPrefClass::switchTo(const QString& paneIdentifier, const QVariant& arguments) {
    // The host is asked for on each request rather than kept, so a request uses the one the
    // settings object has at that moment.
    auto host = _paneSwitchSettings ? _paneSwitchSettings->settingsHost() : nullptr;
    if (!host) return;
    host->switchTo(extensionIdentifier(paneIdentifier), arguments);
}
