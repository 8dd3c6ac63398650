/*
 * Carries notifications between processes as D-Bus signals, while posts made here are also
 * delivered directly in this process. A post is converted to wire values, sent, and then delivered
 * locally. An arriving signal goes from BusSignalReceiver to receive, which drops this
 * connection's own signals, checks and converts the rest through readSignal, and delivers them on
 * a later turn of the scheduler. Without a bus only the local half works. Both directions convert
 * values recursively under the same depth bound, and one value that cannot be converted makes its
 * whole container fail.
 */
#include "Platform/DistributedNotificationCenter.h"

#include "Platform/Log.h"
#include "Platform/Scheduler.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QThread>
#include <optional>

namespace Platform {

namespace {

// The bus itself limits nesting; this bound only keeps recursion finite.
constexpr int kMaxDepth = 256;

// User info travels as a{sv}. Only what a property list holds and the bus
// carries goes out: text, booleans, integers, reals, bytes, arrays and
// dictionaries with text keys.
std::optional<QVariant> toWire(const QVariant& value, int depth);

// Values that cross the wire as they are, both ways.
bool isPlainWireValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
        return true;
    default:
        return false;
    }
}

// Gives up at the first value that cannot be sent instead of leaving it out, so receivers never
// see a map with keys quietly missing.
std::optional<QVariantMap> mapToWire(const QVariantMap& map, int depth) {
    QVariantMap out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        auto wire = toWire(it.value(), depth + 1);
        if (!wire) return std::nullopt;
        out.insert(it.key(), *wire);
    }
    return out;
}

std::optional<QVariant> toWire(const QVariant& value, int depth) {
    // Tested before anything else, so it holds for plain values too: one at depth 256 still
    // passes, one at 257 makes the whole user info fail.
    if (depth > kMaxDepth) return std::nullopt;
    if (isPlainWireValue(value)) return value;
    switch (value.typeId()) {
    // D-Bus has no single-precision type, so a float goes out as a double.
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QVariantMap: {
        auto map = mapToWire(value.toMap(), depth);
        if (!map) return std::nullopt;
        return QVariant(*map);
    }
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        QVariantMap sorted;
        // Copied into a map so that both kinds of dictionary take the same path and leave as the
        // same wire type.
        for (auto it = hash.begin(); it != hash.end(); ++it) sorted.insert(it.key(), it.value());
        auto map = mapToWire(sorted, depth);
        if (!map) return std::nullopt;
        return QVariant(*map);
    }
    case QMetaType::QVariantList: {
        QVariantList out;
        for (const QVariant& item : value.toList()) {
            auto wire = toWire(item, depth + 1);
            if (!wire) return std::nullopt;
            out << *wire;
        }
        return QVariant(out);
    }
    default:
        return std::nullopt;
    }
}

// Reads what another process sent. Anything outside the shapes above (object
// paths, structures, dictionaries with non-text keys, nesting past the bound)
// makes the whole value unreadable.
std::optional<QVariant> fromWire(const QVariant& value, int depth);

// Reads one container or single value from the argument's cursor. Each read moves the cursor on,
// so the calls must follow the order of the data: open, read key before value, close.
std::optional<QVariant> fromWireArgument(const QDBusArgument& arg, int depth) {
    switch (arg.currentType()) {
    // Every container opened is closed again, also when reading stops at an
    // unreadable item: an open one keeps its reader allocated.
    case QDBusArgument::MapType: {
        QVariantMap map;
        bool readable = true;
        arg.beginMap();
        while (readable && !arg.atEnd()) {
            arg.beginMapEntry();
            const QVariant key = arg.asVariant();
            const QVariant item = arg.asVariant();
            arg.endMapEntry();
            // A key that is not text makes the map unreadable without its value being converted.
            // The flag then ends the loop, and the map is still closed below.
            auto read = key.typeId() == QMetaType::QString ? fromWire(item, depth + 1) : std::nullopt;
            if (read) map.insert(key.toString(), *read);
            readable = read.has_value();
        }
        arg.endMap();
        return readable ? std::optional<QVariant>(map) : std::nullopt;
    }
    case QDBusArgument::ArrayType: {
        QVariantList list;
        bool readable = true;
        arg.beginArray();
        while (readable && !arg.atEnd()) {
            auto read = fromWire(arg.asVariant(), depth + 1);
            if (read) list << *read;
            readable = read.has_value();
        }
        arg.endArray();
        return readable ? std::optional<QVariant>(list) : std::nullopt;
    }
    case QDBusArgument::BasicType:
    case QDBusArgument::VariantType:
        return fromWire(arg.asVariant(), depth + 1);
    default:
        return std::nullopt;
    }
}

// Unwraps values layer by layer. A variant wrapper uses up a level of its own: the user info map
// is at depth 0, a wrapped item in it at depth 1 and the item's content at depth 2.
std::optional<QVariant> fromWire(const QVariant& value, int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QDBusVariant>())
        return fromWire(qvariant_cast<QDBusVariant>(value).variant(), depth + 1);
    if (type == QMetaType::fromType<QDBusArgument>())
        return fromWireArgument(qvariant_cast<QDBusArgument>(value), depth);
    if (isPlainWireValue(value)) return value;
    switch (value.typeId()) {
    // Other senders may use the small integer types of D-Bus. They are widened to int or unsigned
    // int, so observers meet only the integer types that toWire sends.
    case QMetaType::UChar:
    case QMetaType::Short:
        return QVariant(value.toInt());
    case QMetaType::UShort:
        return QVariant(value.toUInt());
    default:
        return std::nullopt;
    }
}

using CenterKind = DistributedNotificationCenter::Kind;

// A distributed signal carries the name and a dictionary of user info, a system-wide one the name
// alone. The argument list built in send has to match this, or receivers drop the signal.
QString wireSignature(CenterKind kind) { return kind == CenterKind::Distributed ? QStringLiteral("sa{sv}") : QStringLiteral("s"); }

// The notification a signal carries, or nothing when it is not one of ours.
std::optional<Notification> readSignal(CenterKind kind, const QDBusMessage& message) {
    // Must come first: a matching signature guarantees that the arguments read by position below
    // exist and that the first one is a string.
    if (message.signature() != wireSignature(kind)) return std::nullopt;
    const QVariantList args = message.arguments();
    // The last field is true for a notification from the bus; post sets it to false for one made
    // in this process.
    Notification n{args.at(0).toString(), {}, true};
    if (kind == CenterKind::Distributed) {
        const auto userInfo = fromWire(args.at(1), 0);
        if (!userInfo || userInfo->typeId() != QMetaType::QVariantMap) return std::nullopt;
        n.userInfo = userInfo->toMap();
    }
    return n;
}

// QtDBus hands signals to a slot of a QObject.
class BusSignalReceiver : public QObject {
    Q_OBJECT
public:
    explicit BusSignalReceiver(std::function<void(const QDBusMessage&)> handler) : _handler(std::move(handler)) {}

public Q_SLOTS:
    void receive(const QDBusMessage& message) { _handler(message); }

private:
    std::function<void(const QDBusMessage&)> _handler;
};

} // namespace

const QString& DistributedNotificationCenter::objectPath() {
    static const QString path = QStringLiteral("/com/orvelle/brivel/Notifications");
    return path;
}

const QString& DistributedNotificationCenter::interfaceFor(Kind kind) {
    static const QString distributed = QStringLiteral("com.orvelle.brivel.DistributedNotification");
    static const QString system = QStringLiteral("com.orvelle.brivel.SystemNotification");
    return kind == Kind::Distributed ? distributed : system;
}

const QString& DistributedNotificationCenter::signalName() {
    static const QString name = QStringLiteral("Posted");
    return name;
}

// Returns the connection even when it is not open. The constructor tests it again and then leaves
// out listening, so callers need no special case.
QDBusConnection DistributedNotificationCenter::connectSessionBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        BVLOG_ERROR() << "No D-Bus session bus (" << bus.lastError().message()
                      << "): distributed and system-wide notifications stay within this process";
    }
    return bus;
}

DistributedNotificationCenter::DistributedNotificationCenter(Kind kind, const QDBusConnection& bus, Scheduler* scheduler)
    : DistributedNotificationCenter(kind, bus, scheduler, Confirm::Now) {}

// Both centres put off the confirmation, so one round trip covers the two match rules. Confirming
// each on its own could block twice, for up to 2000 ms each time.
DistributedNotificationCenter::Pair DistributedNotificationCenter::makePair(const QDBusConnection& bus,
                                                                            Scheduler* scheduler) {
    Pair pair;
    pair.distributed.reset(new DistributedNotificationCenter(Kind::Distributed, bus, scheduler, Confirm::ByCaller));
    pair.systemWide.reset(new DistributedNotificationCenter(Kind::SystemWide, bus, scheduler, Confirm::ByCaller));
    // Must follow both constructors, since the round trip only covers rules sent before it. Either
    // centre's bus will do, as both are copies of the same connection.
    if (pair.distributed->_onBus || pair.systemWide->_onBus) confirmListening(pair.distributed->_bus);
    return pair;
}

DistributedNotificationCenter::DistributedNotificationCenter(Kind kind, const QDBusConnection& bus, Scheduler* scheduler,
                                                             Confirm confirm)
    : _kind(kind),
      _bus(bus),
      _scheduler(scheduler),
      _receiver(std::make_unique<BusSignalReceiver>([this](const QDBusMessage& m) { receive(m); })) {
    // Other processes' posts arrive on the main queue, so a centre that
    // delivers there belongs to the main thread.
    const QCoreApplication* app = QCoreApplication::instance();
    // Applies only when no scheduler is given, because delivery then falls back to the main one.
    // Without an application object there is no main thread to compare with, and the test is
    // skipped.
    if (!_scheduler && app && QThread::currentThread() != app->thread()) {
        BVLOG_FAULT() << "Notification centre: a distributed centre made off the main thread";
        Q_ASSERT_X(false, "DistributedNotificationCenter", "a distributed centre belongs to the main thread");
    }
    if (!_bus.isConnected()) return;
    // Any sender; the signature is checked on arrival so a malformed signal
    // is dropped with a log line instead of silently ignored.
    _onBus = _bus.connect(QString(), objectPath(), interfaceFor(_kind), signalName(), _receiver.get(),
                          SLOT(receive(QDBusMessage)));
    if (!_onBus) {
        BVLOG_ERROR() << "Could not listen for " << interfaceFor(_kind) << " signals ("
                      << _bus.lastError().message() << "): notifications stay within this process";
        return;
    }
    if (confirm == Confirm::Now) confirmListening(_bus);
}

void DistributedNotificationCenter::confirmListening(QDBusConnection& bus) {
    // A match rule goes out without waiting for the daemon, which handles a
    // connection's messages in order: one round trip makes sure every rule
    // sent before it is in place, so every post sent after this reaches us.
    const auto ping = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                     QStringLiteral("/org/freedesktop/DBus"),
                                                     QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    // Blocks the calling thread until the answer comes or 2000 ms have passed. The reply is not
    // looked at: a timeout just ends the wait, and the centre carries on listening.
    bus.call(ping, QDBus::Block, 2000);
}

// Takes back the match with the same arguments it was made with. Deliveries already queued on the
// scheduler are not reached by this; the token taken in receive stops those.
DistributedNotificationCenter::~DistributedNotificationCenter() {
    if (_onBus)
        _bus.disconnect(QString(), objectPath(), interfaceFor(_kind), signalName(), _receiver.get(),
                        SLOT(receive(QDBusMessage)));
}

Scheduler& DistributedNotificationCenter::scheduler() const { return _scheduler ? *_scheduler : Scheduler::main(); }

// A system-wide post loses its user info before local delivery as well, so observers here get the
// same as those in other processes.
void DistributedNotificationCenter::post(const QString& name, const QVariantMap& userInfo) {
    const QVariantMap info = _kind == Kind::Distributed ? userInfo : QVariantMap();
    // Sent before local delivery, so a post that an observer makes in answer goes out on the bus
    // after this one. Local observers get the user info as given, even when send had to leave it
    // out.
    if (_onBus) send(name, info);
    deliver(Notification{name, info, false});
}

void DistributedNotificationCenter::send(const QString& name, const QVariantMap& userInfo) {
    QDBusMessage message = QDBusMessage::createSignal(objectPath(), interfaceFor(_kind), signalName());
    message << name;
    if (_kind == Kind::Distributed) {
        auto wire = mapToWire(userInfo, 0);
        if (!wire) {
            BVLOG_ERROR() << "Notification " << name
                          << ": its user info holds a value other processes cannot receive; sent without user info";
        }
        // The dictionary is added even when it is empty or could not be converted, because the
        // receiver's signature check expects two arguments.
        message << QVariant(wire.value_or(QVariantMap()));
    }
    // A failed send is only logged; post goes on to deliver the notification in this process.
    if (!_bus.send(message))
        BVLOG_ERROR() << "Could not send notification " << name << " (" << _bus.lastError().message() << ")";
}

void DistributedNotificationCenter::receive(const QDBusMessage& message) {
    // Listening accepts any sender, so the bus also brings back what this connection sent. Without
    // this test each local post would be delivered twice. It goes by connection, so another centre
    // sharing the connection does not get the post from the bus either.
    if (message.service() == _bus.baseService()) return;  // our own post, already delivered
    auto n = readSignal(_kind, message);
    if (!n) {
        BVLOG_ERROR() << "Dropped a malformed " << interfaceFor(_kind) << " signal from " << message.service()
                      << " (signature \"" << message.signature() << "\")";
        return;
    }
    const Platform::Lifeline::Token alive = _lifeline.token();
    // The token is read when the task runs, not when it is queued, so a centre destroyed in
    // between is not touched through the captured pointer.
    scheduler().post([this, alive, n = std::move(*n)] {
        if (alive) deliver(n);
    });
}

} // namespace Platform

#include "DistributedNotificationCenter.moc"
