#pragma once

#include "Platform/DisplayService.h"

namespace Platform {

// Displays as a test scripts them. Changing the list or the main display
// tells the observers, as a screen change would.
class ScriptedDisplayService final : public DisplayService {
public:
    struct Display {
        DisplayID id = 0;
        QRectF bounds;  // display space
        std::uint32_t depth = 24;
        DisplayStatus status{true, true, false, false, false};
        std::vector<DisplayMode> modes;  // the first is the current one
        std::optional<QUuid> uuid;
        std::optional<DisplayProductNames> productNames;
        // The display service names it as the zoom display whatever the
        // settings say (the stored zoom display counts anyway while zoom is on).
        bool zoomDisplay = false;
        // Errors the queries answer instead of a value.
        int boundsError = kDisplayErrorNone;
        int depthError = kDisplayErrorNone;
        int modeError = kDisplayErrorNone;
    };

    // A plain external display: one mode of its own size at scale 1, a
    // UUID made from its identifier, and an English product name.
    static Display external(DisplayID id, const QRectF& bounds, const QString& productName = QString());

    // Starts with one external display, 1920 × 1080, as the main display.
    ScriptedDisplayService();

    void setDisplays(std::vector<Display> displays);
    const std::vector<Display>& displays() const { return _displays; }
    // 0: the first display of the list.
    void setMainDisplay(DisplayID id);
    // The list query fails (answers none) while set.
    bool listFails = false;
    std::optional<QString> modelName;

    std::optional<std::vector<DisplayID>> onlineDisplays() const override;
    DisplayID mainDisplay() const override;
    DisplayAnswer<QRectF> bounds(DisplayID display) const override;
    DisplayAnswer<std::uint32_t> depth(DisplayID display) const override;
    DisplayAnswer<DisplayMode> currentMode(DisplayID display) const override;
    std::vector<DisplayMode> modes(DisplayID display) const override;
    DisplayStatus status(DisplayID display) const override;
    bool isZoomDisplay(DisplayID display) const override;
    std::optional<QUuid> uuid(DisplayID display) const override;
    std::optional<DisplayProductNames> productNames(DisplayID display) const override;
    std::optional<QString> computerModelName() const override { return modelName; }

private:
    const Display* find(DisplayID id) const;
    std::vector<Display> _displays;
    DisplayID _main = 0;
};

} // namespace Platform
