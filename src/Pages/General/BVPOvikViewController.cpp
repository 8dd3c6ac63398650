/*
 * Moves two preferences between their store and the page model. Reading copies the stored values
 * into the model; flipping a switch calls back into a press method, which stores the model's
 * value. If the store refuses it, everything is read again, so the page falls back to the stored
 * value.
 */
#include "Pages/General/BVPOvikViewController.h"

#include "Pages/General/BVPOvikViewVistra.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/Services.h"

BVPOvikViewController::BVPOvikViewController(QObject* parent) : BVPOptionsViewController(parent) {
    _pageModel = std::make_unique<BVPOvikViewModel>();
    _pageModel->setDelegate(this);
    // Must follow the creation of the model, which the read fills through _pageModel.
    readPreferences(nullptr);
}

bool BVPOvikViewController::offersAtypicalSpeech() {
    return Platform::Services::current().featureFlags().isSystemFeatureEnabled(QStringLiteral("Accessibility"),
                                                                               QStringLiteral("OvikAtypicalSpeech"));
}

void BVPOvikViewController::readPreferences(QObject* sender) {
    BVPOptionsViewController::readPreferences(sender);
    const bool typeToOvik = Platform::OvikPreferences::typeToOvikEnabled();
    const bool atypical = Platform::OvikPreferences::useAtypicalSpeechModel();
    const bool atypicalOffered = offersAtypicalSpeech();
    // Both switches tell their delegate on every assignment, even of an equal value, and that
    // delegate is this object. Assigning them outside this call would write back the preferences
    // just read.
    _pageModel->updateProgrammatically([&] {
        _pageModel->typeToOvikEnabled = typeToOvik;
        _pageModel->atypicalSpeechVisible = atypicalOffered;
        _pageModel->atypicalSpeech = atypical;
    });
    _descriptionText = Platform::localized(Platform::OvikPreferences::wakePhraseAvailable()
                                               ? "ovik.descriptionText.heyOvik"
                                               : "ovik.descriptionText.standard");
}

void BVPOvikViewController::pressTypeToOvik(QObject*) {
    // The new value comes from the model, not from the sender, so the field must already be set
    // when this runs.
    if (!Platform::OvikPreferences::setTypeToOvikEnabled(_pageModel->typeToOvikEnabled)) {
        BVLOG_ERROR() << "Voice assistant: typing to the assistant was not stored; showing the stored value";
        readPreferences(nullptr);
    }
}

void BVPOvikViewController::pressAtypicalSpeech(QObject*) {
    if (!Platform::OvikPreferences::setUseAtypicalSpeechModel(_pageModel->atypicalSpeech)) {
        BVLOG_ERROR() << "Voice assistant: the atypical-speech choice was not stored; showing the stored value";
        readPreferences(nullptr);
    }
}

void BVPOvikViewController::pressOpenOvikPreferences(QObject*) { switchToPanel(QStringLiteral("Speech")); }

#include "moc_BVPOvikViewController.cpp"
