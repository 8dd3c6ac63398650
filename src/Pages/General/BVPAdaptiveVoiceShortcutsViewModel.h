#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Observable.h"
#include "Platform/Subscription.h"
#include "Platform/Support/BVShortcutManager.h"
#include "Platform/VocalShortcuts.h"

#include <QMap>
#include <QString>
#include <vector>

// Model of the vocal-shortcuts page. It has no controller: it reads the
// vocal-shortcut store itself, when made, after each enrolment or deletion
// made here and on every change of the store (another window's or
// program's), and holds which sheet is shown so a rebuilt page keeps it.
class BVPAdaptiveVoiceShortcutsViewModel : public BVPModel {
    Q_OBJECT
public:
    using Record = Platform::VocalShortcutRecord;

    explicit BVPAdaptiveVoiceShortcutsViewModel(QObject* parent = nullptr);

    Platform::Published<bool> isPresentingOnboarding{this, false};
    Platform::Published<bool> isPresentingDetail{this, false};
    Platform::Published<std::vector<Record>> shortcuts{this};
    Platform::Published<Record> presentingShortcut{this};

    // The record's detail sheet.
    void showShortcutDetail(const Record& record);
    // The store's list again.
    void reloadShortcuts();
    // What is stored, the shortcuts too: after a refused write, and on
    // every change of the store (another window's or program's).
    void showStoredAfterRefusal() override;
    // Deletes the shortcut of the detail sheet and closes the sheet; the
    // last one going switches vocal shortcuts off.
    void deletePresentingShortcut();
    // Deletes every shortcut; the switch stays as it was.
    void deleteEveryShortcut();

    // What a new vocal shortcut may start: feature identifier to its
    // localised name, over every category of the shortcut manager (a later
    // feature with the same identifier wins).
    static QMap<QString, QString> makeFeatureCatalogue();
    static QMap<QString, QString> makeFeatureCatalogue(const std::vector<BVShortcutCategory>& categories);

private:
    Platform::Subscription _storedChanges;
};
