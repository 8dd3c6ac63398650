#pragma once

#include "Framework/BVPPaneSwitcher.h"

#include <QStringList>
#include <QVariantList>

// Stands in for the host's pane switching while it lives: records each pane
// asked for with its arguments, and puts the previous switcher back when it
// goes, so a failed assertion never leaves a dangling one installed.
class RecordingPaneSwitcher : public BVPPaneSwitcher {
public:
    RecordingPaneSwitcher() : _previous(BVPPaneSwitcher::installed()) { BVPPaneSwitcher::install(this); }
    ~RecordingPaneSwitcher() override { BVPPaneSwitcher::install(_previous); }
    RecordingPaneSwitcher(const RecordingPaneSwitcher&) = delete;
    RecordingPaneSwitcher& operator=(const RecordingPaneSwitcher&) = delete;

    void switchTo(const QString& paneIdentifier, const QVariant& arguments) override {
        panes << paneIdentifier;
        anchors << arguments;
    }

    QStringList panes;
    QVariantList anchors;

private:
    BVPPaneSwitcher* _previous;
};
