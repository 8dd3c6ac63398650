#pragma once

#include "Platform/Lifeline.h"
#include "Platform/Subscription.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace Platform {

using DisplayID = std::int32_t;

// Error codes of the display queries (0: none).
enum DisplayError : int {
    kDisplayErrorNone = 0,
    kDisplayErrorFailure = 1000,
    kDisplayErrorIllegalArgument = 1001,  // no such display
};

// An answer of a display query: a value, or the error that kept it.
template <class T>
struct DisplayAnswer {
    std::optional<T> value;
    int error = kDisplayErrorNone;

    static DisplayAnswer failure(int code) { return DisplayAnswer{std::nullopt, code}; }
    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

// One way a display can be driven. Sizes are in points; scale is pixels per
// point; resolution is in dots per inch.
struct DisplayMode {
    double width = 0;
    double height = 0;
    double scale = 1.0;
    int resolutionX = 0;
    int resolutionY = 0;
};

// What the display status queries answer for a display.
struct DisplayStatus {
    bool active = false;             // drawable
    bool online = false;             // connected
    bool main = false;               // carries the menu bar (origin of display space)
    bool builtIn = false;            // built into the computer
    bool wirelessStreaming = false;  // streamed to a receiver over the air
};

// A display's product name in several languages, keyed by locale identifier
// ("de", "en_GB", ...), in the order the display lists them.
using DisplayProductNames = QList<QPair<QString, QString>>;

enum class DisplayChange { Screens, MainScreen };

// The displays of this machine.
//
// Display space: one plane for all displays, origin at the top-left corner
// of the main display, y growing downward, in points. Screen coordinates:
// the same plane with its origin at the bottom-left corner of the main
// display and y growing upward.
class DisplayService {
public:
    using Observer = std::function<void(DisplayChange)>;

    DisplayService() = default;
    virtual ~DisplayService() = default;
    DisplayService(const DisplayService&) = delete;
    DisplayService& operator=(const DisplayService&) = delete;

    // Identifiers of the online displays, in the service's order; none when
    // the list cannot be read.
    virtual std::optional<std::vector<DisplayID>> onlineDisplays() const = 0;
    // The main display (0: none).
    virtual DisplayID mainDisplay() const = 0;

    virtual DisplayAnswer<QRectF> bounds(DisplayID display) const = 0;
    virtual DisplayAnswer<std::uint32_t> depth(DisplayID display) const = 0;
    virtual DisplayAnswer<DisplayMode> currentMode(DisplayID display) const = 0;
    // Every mode the display offers (empty for an unknown display).
    virtual std::vector<DisplayMode> modes(DisplayID display) const = 0;
    // All false for an unknown display.
    virtual DisplayStatus status(DisplayID display) const = 0;
    // Whether the display is the one zoom currently magnifies: while zoom is
    // on, the magnifier shows it on the display the zoom settings name.
    virtual bool isZoomDisplay(DisplayID display) const = 0;
    virtual std::optional<QUuid> uuid(DisplayID display) const = 0;
    virtual std::optional<DisplayProductNames> productNames(DisplayID display) const = 0;

    // The computer's model name, when the machine tells it.
    virtual std::optional<QString> computerModelName() const = 0;

    // Between display space and screen coordinates (the flip is its own
    // inverse). Without a main display the rectangle stays as it is.
    QRectF convertRectToScreenCoordinates(const QRectF& displayRect) const;
    QRectF convertRectFromScreenCoordinates(const QRectF& screenRect) const;

    // Change callbacks: when the set or arrangement of displays changes, and
    // when another display becomes the main one. Adding the same owner again
    // replaces its observer. An owner that is a QObject (passed as a pointer
    // to its own class) is never called once destroyed, removed or not.
    template <class Owner>
    void addObserver(const Owner* owner, Observer observer) {
        if constexpr (std::is_base_of_v<QObject, Owner>)
            addOwnedObserver(owner, static_cast<const QObject*>(owner), std::move(observer));
        else
            addOwnedObserver(owner, nullptr, std::move(observer));
    }
    void addObserver(const void* owner, Observer observer) { addOwnedObserver(owner, nullptr, std::move(observer)); }
    void removeObserver(const void* owner);
    // An observer without an owner key, removed when the subscription goes.
    Subscription observe(Observer observer);

protected:
    void notifyObservers(DisplayChange change);
    // Zoom is on and limited to this display.
    static bool isStoredZoomDisplay(DisplayID display);

private:
    struct ObserverEntry {
        std::uint64_t id;
        const void* owner;  // null for a subscription
        QPointer<const QObject> guard;
        bool guarded;
        Observer observer;

        bool isLive() const { return !guarded || guard; }
    };
    void addOwnedObserver(const void* owner, const QObject* guard, Observer observer);

    std::vector<ObserverEntry> _observers;
    std::uint64_t _nextObserverId = 1;
    // Lives as long as the service; subscriptions check it before removing.
    Lifeline _lifeline;
};

// The display-panel log handle (category "General").
const QLoggingCategory& logDisplayPanel();

} // namespace Platform
