#pragma once

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

namespace Platform {

// The accessibility visuals agent: a process of the user's session that
// draws on the screens (a highlight frame around a display).
//
// On the bus it answers at kVisualsAgentObjectPath, interface
// kVisualsAgentInterface:
//   ShowDisplayHighlight(i x, i y, i width, i height)  bounds in screen coordinates
//   HideDisplayHighlight()
//   property HighlightFrame (iiii, read only): where the highlight stands on
//   the desktop, empty while none shows
inline constexpr char kVisualsAgentServiceName[] = "com.orvelle.AccessibilityVisualsAgent";
inline constexpr char kVisualsAgentObjectPath[] = "/com/orvelle/AccessibilityVisualsAgent";
inline constexpr char kVisualsAgentInterface[] = "com.orvelle.AccessibilityVisualsAgent";

// The calling side of a connection to the agent. Calls do not wait: a call
// that fails reaches only the connection's error handler.
class VisualsAgentProxy {
public:
    virtual ~VisualsAgentProxy() = default;
    // Frames a display; bounds are in screen coordinates (DisplayService).
    virtual void showDisplayHighlightWithDisplayBounds(const QRectF& bounds) = 0;
    virtual void hideDisplayHighlight() = 0;
};

// Opens connections to the agent.
class VisualsAgentConnector {
public:
    // Told the error of each call that failed, on the main queue.
    using ErrorHandler = std::function<void(const QString& error)>;

    virtual ~VisualsAgentConnector() = default;
    virtual std::shared_ptr<VisualsAgentProxy> connect(const QString& serviceName, ErrorHandler onError) = 0;
};

} // namespace Platform
