#pragma once

#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Pages/VoiceControl/BVPVoiceControlViewVistra.h"
#include "Platform/Dictation/AudioInputDevices.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/PropertyList.h"
#include "Support/ClassicAlerts.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"
#include "VoiceControlFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QVariantMap>

// The voice-control page over scripted microphones, with English as the
// user's language and the recognition language.
class VoiceControlPageTest : public PageTest<VoiceControlTest> {
protected:
    void SetUp() override {
        PageTest<VoiceControlTest>::SetUp();
        _savedLocale = QLocale();
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        prefs().setLocaleIdentifier(QStringLiteral("en_US"));
        settle();
    }
    void TearDown() override {
        PageTest<VoiceControlTest>::TearDown();
        QLocale::setDefault(_savedLocale);
    }
    Platform::Dictation::DictationPreferences& prefs() { return dictation().preferences(); }
    Platform::Dictation::ScriptedAudioInputDevices& microphones() {
        return dynamic_cast<Platform::Dictation::ScriptedAudioInputDevices&>(dictation().audioInputDevices());
    }
    static Platform::Dictation::AudioInputSource microphone(const QString& id, const QString& name,
                                                            const QString& sourceName = {}) {
        return {sourceName, {id, name}};
    }
    // The controller the registered page shares (perServicesOwned), after its first read.
    BVPVoiceControlCommandPreferencesViewController& controller() {
        auto& c = registeredOwner<BVPVoiceControlCommandPreferencesViewController>();
        settle();
        return c;
    }
    BVPVoiceControlViewModel& model() { return *controller().model(); }
    // The page as the registry builds it, around that controller's model.
    Vistra::Inspector openVoiceControlPage() { return openRegisteredPage(BVPPanel::voiceControl, QSize(640, 900)); }
    // Management forces exactly these values of the dictation domain.
    void forceDictationValues(const QVariantMap& values) {
        forceValues(services(), Platform::Dictation::DictationPreferences::domain, values);
    }
    // A file in the user's home, for the import and export tests.
    QString path(const QString& name) { return QDir(services().paths().home).filePath(name); }
    QString writeFile(const QString& name, const QByteArray& content) {
        QDir().mkpath(services().paths().home);
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path(name);
    }

private:
    QLocale _savedLocale;
};
