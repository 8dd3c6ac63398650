/*
 * Describes the connected screens to callers that know them by number, and tells observers when
 * the set, the layout or the main screen changes. No screen is cached: each query hashes the
 * identity of the current screens until one matches the DisplayID, so an unplugged display simply
 * stops being found and gets a failure or empty answer. Positions are converted between Qt's
 * virtual desktop and a display space whose origin is the primary screen's top left corner.
 */
#include "Platform/QtDisplayService.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QObject>
#include <QScreen>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

// Both identifierOf() and uuid() are derived from this text, so changing the fields, their order
// or the separator gives every display a new identity. The line break keeps neighbouring fields
// apart: "AB" with "C" differs from "A" with "BC".
QString identityOf(const QScreen* screen) {
    return QStringList{screen->name(), screen->manufacturer(), screen->model(), screen->serialNumber()}.join(
        QLatin1Char('\n'));
}

// Connectors of panels built into the computer.
bool isBuiltInConnector(const QString& name) {
    // Only the start of the name counts: "eDP-1" matches, while "DP-1" does not.
    for (const char* prefix : {"eDP", "LVDS", "DSI"})
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) return true;
    return false;
}

QPointF mainDesktopOrigin() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? QPointF(primary->geometry().topLeft()) : QPointF();
}

std::optional<QString> firstLineOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // At most 256 bytes are read. Device tree strings end in a zero byte, which trimmed() would
    // leave in place, so zeros are removed first.
    QString text = QString::fromUtf8(file.read(256));
    text.remove(QChar(0));
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

} // namespace

QtDisplayService::QtDisplayService() {
    // Without an application object nothing is watched, and creating one later does not start it;
    // queries check for the application on their own.
    if (qGuiApp) watchScreens();
}

QtDisplayService::~QtDisplayService() = default;

DisplayID QtDisplayService::identifierOf(const QScreen* screen) {
    const QByteArray digest = QCryptographicHash::hash(identityOf(screen).toUtf8(), QCryptographicHash::Sha1);
    std::uint32_t value = 0;
    // Takes the first four bytes of the digest in the machine's own byte order and clears the top
    // bit. Zero stands for no display, so a value such as 0x80000000, which becomes 0, is turned
    // into 1.
    std::memcpy(&value, digest.constData(), sizeof value);
    value &= 0x7fffffffu;
    return value == 0 ? 1 : DisplayID(value);
}

QScreen* QtDisplayService::screenWithID(DisplayID display) {
    if (display == 0 || !qGuiApp) return nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (identifierOf(screen) == display) return screen;
    return nullptr;
}

QRect QtDisplayService::desktopRectFromDisplayRect(const QRectF& displayRect) {
    // The reverse of the shift in bounds(), rounded to whole pixels: with the primary screen at
    // (1920, 0) on the desktop, a rectangle at (0, 0) lands at (1920, 0).
    return displayRect.translated(mainDesktopOrigin()).toRect();
}

std::optional<std::vector<DisplayID>> QtDisplayService::onlineDisplays() const {
    // No application gives no answer at all, which differs from the empty list given when there
    // are no screens.
    if (!qGuiApp) return std::nullopt;
    std::vector<DisplayID> ids;
    for (const QScreen* screen : QGuiApplication::screens()) ids.push_back(identifierOf(screen));
    return ids;
}

DisplayID QtDisplayService::mainDisplay() const {
    const QScreen* primary = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return primary ? identifierOf(primary) : 0;
}

DisplayAnswer<QRectF> QtDisplayService::bounds(DisplayID display) const {
    const QScreen* screen = screenWithID(display);
    if (!screen) return DisplayAnswer<QRectF>::failure(kDisplayErrorIllegalArgument);
    // The primary screen always starts at (0, 0), and screens left of it or above it get negative
    // coordinates.
    return {QRectF(screen->geometry()).translated(-mainDesktopOrigin())};
}

DisplayAnswer<std::uint32_t> QtDisplayService::depth(DisplayID display) const {
    const QScreen* screen = screenWithID(display);
    if (!screen) return DisplayAnswer<std::uint32_t>::failure(kDisplayErrorIllegalArgument);
    return {std::uint32_t(screen->depth())};
}

DisplayAnswer<DisplayMode> QtDisplayService::currentMode(DisplayID display) const {
    const QScreen* screen = screenWithID(display);
    if (!screen) return DisplayAnswer<DisplayMode>::failure(kDisplayErrorIllegalArgument);
    DisplayMode mode;
    // Qt gives the geometry in device-independent pixels: a panel 3840 pixels wide at a ratio of 2
    // reads as width 1920 with scale 2.
    mode.width = screen->geometry().width();
    mode.height = screen->geometry().height();
    mode.scale = screen->devicePixelRatio();
    mode.resolutionX = int(std::lround(screen->physicalDotsPerInchX()));
    mode.resolutionY = int(std::lround(screen->physicalDotsPerInchY()));
    return {mode};
}

// Qt offers only the mode a screen is in.
std::vector<DisplayMode> QtDisplayService::modes(DisplayID display) const {
    const auto mode = currentMode(display);
    if (!mode) return {};
    return {*mode};
}

DisplayStatus QtDisplayService::status(DisplayID display) const {
    const QScreen* screen = screenWithID(display);
    if (!screen) return {};
    DisplayStatus status;
    status.active = true;
    status.online = true;
    status.main = screen == QGuiApplication::primaryScreen();
    status.builtIn = isBuiltInConnector(screen->name());
    return status;
}

// Nothing here moves zoom to a display by itself: zoom shows on the display
// the settings name, while that display is connected.
bool QtDisplayService::isZoomDisplay(DisplayID display) const {
    return screenWithID(display) && isStoredZoomDisplay(display);
}

std::optional<QUuid> QtDisplayService::uuid(DisplayID display) const {
    const QScreen* screen = screenWithID(display);
    if (!screen) return std::nullopt;
    static const QUuid kNamespace(QStringLiteral("{6f1b7c52-3d0e-4a8f-9b21-5c4e0d7a9e13}"));
    // A version 5 UUID is computed from the namespace and the name, so the same screen gets the
    // same one in every run, as long as the namespace stays unchanged.
    return QUuid::createUuidV5(kNamespace, identityOf(screen));
}

// A monitor names itself once (its model, else the name Qt gives the
// screen), in no particular language; the name is offered under the user's
// locale and under English.
std::optional<DisplayProductNames> QtDisplayService::productNames(DisplayID display) const {
    const QScreen* screen = screenWithID(display);
    if (!screen) return std::nullopt;
    QString name = screen->model().trimmed();
    if (name.isEmpty()) name = screen->name().trimmed();
    if (name.isEmpty()) return std::nullopt;
    DisplayProductNames names{{QLocale().name(), name}};
    // A locale such as "en_US" is not equal to "en", so it still gets a second entry; only an
    // exact "en" would be a duplicate.
    if (names.first().first != QLatin1String("en")) names.append({QStringLiteral("en"), name});
    return names;
}

std::optional<QString> QtDisplayService::computerModelName() const {
    // A missing, unreadable or blank DMI entry falls through to the device tree, the usual source
    // on boards without DMI.
    if (auto name = firstLineOf(QStringLiteral("/sys/class/dmi/id/product_name"))) return name;
    return firstLineOf(QStringLiteral("/sys/firmware/devicetree/base/model"));
}

void QtDisplayService::watchScreens() {
    // The context is the receiver of every connection made here and in watch(). Destroying it
    // drops them all, so no lambda runs with a dead this; it must exist before watch() is called.
    _context = std::make_unique<QObject>();
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, _context.get(), [this](QScreen* screen) {
        watch(screen);
        notifyObservers(DisplayChange::Screens);
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, _context.get(),
                     [this](QScreen*) { notifyObservers(DisplayChange::Screens); });
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, _context.get(),
                     [this](QScreen*) { notifyObservers(DisplayChange::MainScreen); });
    // Screens already present send no screenAdded, so they are watched here; later ones are picked
    // up by the handler above.
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
}

void QtDisplayService::watch(QScreen* screen) {
    QObject::connect(screen, &QScreen::geometryChanged, _context.get(),
                     [this] { notifyObservers(DisplayChange::Screens); });
}

} // namespace Platform
