/*
 * Stands between the stored live-captions settings and the page's model. A change by the user
 * arrives as a delegate call from the model, is taken from the model's field, written to the
 * settings, and then the settings are read back into the model. A change made elsewhere arrives
 * through readPreferences, which does the same read. The model therefore ends each round with what
 * is stored, not with what was asked for.
 */
#include "Pages/Captions/BVPSystemTranscriptionViewController.h"

#include "Pages/Captions/BVPSystemTranscriptionViewVistra.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSystemTranscription.h"

BVPSystemTranscriptionViewController::BVPSystemTranscriptionViewController(QObject* parent)
    : BVPOptionsViewController(parent), _pageModel(std::make_unique<BVPSystemTranscriptionViewModel>()) {
    // The model is built in the initialiser list, so it has read its stored values and written
    // them back before this object becomes its delegate.
    _pageModel->setDelegate(this);
    _updateUIFromPreferences();
    setNotificationOfInterest(QString::fromLatin1(BVDomainSystemTranscriptionSettingsDidChangeNotification));
    registerForTessixNotifications({QString::fromLatin1(BVSettingsCallCaptionsDidChangeNotification)});
    startListeningForChanges();
    readPreferences(nullptr);
}

BVPSystemTranscriptionViewController::~BVPSystemTranscriptionViewController() = default;

void BVPSystemTranscriptionViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    _updateUIFromPreferences();
}

void BVPSystemTranscriptionViewController::_updateUIFromPreferences() {
    const bool enabled = BVSystemTranscriptionEnabled();
    const double size = shownFontSize();
    const QString family = getFontForElement(kSystemTranscriptionFontFamilyAxId_transcriptionView);
    // These count as programmatic updates, so showing a stored value does not come back as a press
    // or a selection and start another write.
    _pageModel->updateProgrammatically([&] {
        _pageModel->systemTranscriptionToggle = enabled;
        _pageModel->systemTranscriptionTranscriptionViewFontSize = size;
        _pageModel->systemTranscriptionTranscriptionViewFontFamily = family;
        _pageModel->chatLensTranscriptionToggle = BVSettingsCallCaptionsEnabled();
    });
    BVSystemTranscriptionRefreshState();
}

void BVPSystemTranscriptionViewController::pressEnableSystemTranscription(QObject*) {
    _setTranscriptionEnable(_pageModel->systemTranscriptionToggle.get());
}

void BVPSystemTranscriptionViewController::pressEnableChatLensTranscription(QObject*) {
    _setChatLensTranscriptionEnable(_pageModel->chatLensTranscriptionToggle.get());
}

// The service's state is refreshed on both sides of the write. The read afterwards puts the switch
// back to the stored state if the write did not take.
void BVPSystemTranscriptionViewController::_setTranscriptionEnable(bool on) {
    writeQuietly([&] {
        BVSystemTranscriptionRefreshState();
        BVSystemTranscriptionSetEnabled(on);
        BVSystemTranscriptionRefreshState();
    });
    _updateUIFromPreferences();
}

void BVPSystemTranscriptionViewController::_setChatLensTranscriptionEnable(bool on) {
    writeQuietly([on] { BVSettingsSetCallCaptionsEnabled(on); });
    _updateUIFromPreferences();
}

void BVPSystemTranscriptionViewController::selectTranscriptionViewFontSize(QObject*) {
    const double size = _pageModel->systemTranscriptionTranscriptionViewFontSize.get();
    writeQuietly([&] {
        BVSystemTranscriptionRefreshState();
        setFontSize(size, nullptr);
        BVSystemTranscriptionRefreshState();
    });
    _updateUIFromPreferences();
}

bool BVPSystemTranscriptionViewController::shouldShowUI() {
    return BVSystemTranscriptionsAreSupported() || BVShowAllPrefPaneUIForDebugging();
}

#include "moc_BVPSystemTranscriptionViewController.cpp"
