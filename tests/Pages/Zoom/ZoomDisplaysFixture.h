#pragma once

#include "Platform/Simulated/ScriptedDisplayService.h"
#include "Support/TestServices.h"

#include <QPointF>
#include <QRectF>
#include <ostream>

inline void PrintTo(const QRectF& r, std::ostream* os) {
    *os << "QRectF(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QPointF& p, std::ostream* os) { *os << "QPointF(" << p.x() << ", " << p.y() << ")"; }

// Test services whose displays the test scripts: one, two or three screens,
// or two of the same model beside another.
class ZoomDisplaysTest : public ServicesTest {
protected:
    using Display = Platform::ScriptedDisplayService::Display;

    Platform::ScriptedDisplayService& displays() {
        return static_cast<Platform::ScriptedDisplayService&>(services().displays());
    }
    static Display external(Platform::DisplayID id, const QRectF& bounds, const QString& name = QString()) {
        return Platform::ScriptedDisplayService::external(id, bounds, name);
    }

    void useOneDisplay() { displays().setDisplays({external(1, {0, 0, 1920, 1080}, QStringLiteral("Vanta 24"))}); }
    // Side by side, the first one main.
    void useTwoDisplays() {
        displays().setDisplays({external(1, {0, 0, 1920, 1080}, QStringLiteral("Vanta 24")),
                                external(2, {1920, 0, 1920, 1080}, QStringLiteral("Orrin 27"))});
    }
    // Two side by side and a third below the first.
    void useThreeDisplays() {
        displays().setDisplays({external(1, {0, 0, 1920, 1080}, QStringLiteral("Vanta 24")),
                                external(2, {1920, 0, 1920, 1080}, QStringLiteral("Orrin 27")),
                                external(3, {0, 1080, 1920, 1080}, QStringLiteral("Kestel 32"))});
    }
    // Two monitors of the same model and a third of another.
    void useTwoOfTheSameModel() {
        displays().setDisplays({external(1, {0, 0, 1920, 1080}, QStringLiteral("Vanta 24")),
                                external(2, {1920, 0, 1920, 1080}, QStringLiteral("Vanta 24")),
                                external(3, {3840, 0, 2560, 1440}, QStringLiteral("Orrin 27"))});
    }
};
