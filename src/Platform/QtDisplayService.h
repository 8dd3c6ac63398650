#pragma once

#include "Platform/DisplayService.h"

#include <QRect>
#include <memory>

class QObject;
class QScreen;

namespace Platform {

// The screens Qt reports (QGuiApplication::screens()). A display's
// identifier comes from its connector, maker, model and serial number, so it
// stays the same across runs while the same monitor sits on the same port.
class QtDisplayService final : public DisplayService {
public:
    QtDisplayService();
    ~QtDisplayService() override;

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
    std::optional<QString> computerModelName() const override;

    static DisplayID identifierOf(const QScreen* screen);
    // Where a rectangle of display space lies on Qt's virtual desktop.
    static QRect desktopRectFromDisplayRect(const QRectF& displayRect);

private:
    static QScreen* screenWithID(DisplayID display);
    void watchScreens();
    void watch(QScreen* screen);

    std::unique_ptr<QObject> _context;  // owns the connections to Qt's screen signals
};

} // namespace Platform
