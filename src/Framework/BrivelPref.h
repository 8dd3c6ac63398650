#pragma once

#include <QObject>

namespace Platform {
class PreferenceStore;
}

// The legacy pane controller, as far as page controllers reach it: its
// preference object and its keyboard tab loop. The whole pane
// (Extension/Legacy/BrivelPrefLegacyPane) derives from it; nothing in the
// program creates one. A page controller made for it
// (BVPOptionsViewController::initWithBVPref) holds it weakly and forwards to it.
class BrivelPref : public QObject {
    Q_OBJECT
public:
    explicit BrivelPref(Platform::PreferenceStore* preferenceManager = nullptr, QObject* parent = nullptr)
        : QObject(parent), _preferenceManager(preferenceManager) {}

    // The pane's preference object.
    virtual Platform::PreferenceStore* preferenceManager() const { return _preferenceManager; }
    // Puts the pane's focusable views into one keyboard loop again.
    virtual void rebuildTabLoop() {}

private:
    Platform::PreferenceStore* _preferenceManager;
};
