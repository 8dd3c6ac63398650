/*
 * Gives the sheet's tests one route to it: preferences are filled first, the sheet is opened, and
 * then its state and manager are read directly or driven through the inspector. What state() and
 * manager() return belongs to the open sheet, so a reference kept from them must not outlive a
 * close.
 */
#pragma once

#include "Pages/SpokenContent/BVPSpokenContentPronunciationSheet.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Simulated/ScriptedDictationService.h"
#include "Platform/Simulated/ScriptedNetworkMonitorService.h"
#include "Platform/Simulated/ScriptedSpeechService.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PageTestSupport.h"
#include "Support/SheetHost.h"
#include "Support/TestServices.h"
#include "Vistra/Inspector.h"

#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

// The pronunciations sheet in a SheetHost, presented as the spoken-content
// page presents it.
class PronunciationSheetTest : public ServicesTest {
protected:
    Vistra::Inspector openSheet() { return _sheet.open(); }
    bool sheetIsOpen() { return _sheet.isOpen(); }
    // Closes the sheet without Done; its state goes with it.
    void closeWithoutDone() { _sheet.closeWithoutDone(); }
    void forgetClosedSheet() { _sheet.forgetClosedSheet(); }
    BVPSpokenContentPronunciationSheet::State& state() { return _sheet.state(); }
    BVPSpokenContentPronunciationManager& manager() { return *state().pronunciationManager; }

    void storePronunciations(const QVariantList& list) {
        services().preferences().setValue(BVPreferencesDomain, "pronunciationsList", list);
    }
    QVariantList storedPronunciations() { return stored(BVPreferencesDomain, "pronunciationsList").toList(); }
    // Each call makes a new uuid, so two records with equal text stay distinct; a test that
    // compares lists must keep the one it stored. The uuid has no braces, the form in which the
    // tests choose rows.
    static QVariantMap pronunciation(const QString& text, const QString& language, const QString& substitution = "x") {
        return {{"uuid", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                {"active", true},
                {"originalString", text},
                {"replacementString", substitution},
                {"language", language}};
    }

    // An unchecked downcast: it holds only while the installed service is the scripted one.
    Platform::ScriptedSpeechService& speech() { return static_cast<Platform::ScriptedSpeechService&>(services().speech()); }
    Platform::ScriptedDictationService& dictation() {
        return static_cast<Platform::ScriptedDictationService&>(services().dictationService());
    }
    Platform::ScriptedNetworkMonitorService& network() {
        return static_cast<Platform::ScriptedNetworkMonitorService&>(services().networkMonitors());
    }

    void TearDown() override {
        // The sheet goes while the services are still up, and before the navigation is reset.
        _sheet.reset();
        resetNavigation();
    }

private:
    SheetHost<BVPSpokenContentPronunciationSheet::State> _sheet{"Pronunciations…",
                                                               &BVPSpokenContentPronunciationSheet::content};
};
