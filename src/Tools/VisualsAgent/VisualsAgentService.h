#pragma once

#include "Platform/QtDisplayService.h"
#include "Tools/VisualsAgent/HighlightWindow.h"

#include <QObject>
#include <QRect>

// The visuals agent's object on the bus (see Platform/VisualsAgent.h for its
// wire names). Bounds arrive in screen coordinates and are framed where
// they lie on the desktop.
class VisualsAgentService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.orvelle.AccessibilityVisualsAgent")
    Q_PROPERTY(QRect HighlightFrame READ highlightFrame)
public:
    VisualsAgentService();

    QRect highlightFrame() const { return _window.frame(); }
    const HighlightWindow& window() const { return _window; }

public Q_SLOTS:
    void ShowDisplayHighlight(int x, int y, int width, int height);
    void HideDisplayHighlight();

private:
    Platform::QtDisplayService _displays;
    HighlightWindow _window;
};
