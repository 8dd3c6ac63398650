/*
 * Sends log text through Qt's logging categories and, while a LogCapture lives, takes over Qt's
 * message handler to record what is written. Categories for named areas are made on first request
 * and kept in a table behind a mutex. Captures form a stack in which the innermost one records:
 * the constructor saves the handler and capture it replaces, and the destructor puts both back, so
 * captures must end in the reverse order of their start.
 */
#include "Platform/Log.h"

#include <QHash>
#include <QMessageLogger>

namespace Platform {

namespace {
constexpr const char* kSubsystem = "com.orvelle.brivel";

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

LogCapture*& activeCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

// Reverses the mapping in logWrite, so an Error, which goes out as a Qt warning, is recorded as
// Error again.
LogLevel levelFor(QtMsgType type) {
    switch (type) {
    case QtDebugMsg: return LogLevel::Debug;
    case QtInfoMsg: return LogLevel::Info;
    case QtWarningMsg: return LogLevel::Error;
    case QtCriticalMsg:
    case QtFatalMsg: return LogLevel::Fault;
    }
    return LogLevel::Info;
}
} // namespace

void installLogFormat() {
    if (qEnvironmentVariableIsSet("QT_MESSAGE_PATTERN")) return;
    qSetMessagePattern(QStringLiteral("%{type} %{category}: %{message}"));
}

const QLoggingCategory& logBrivel() {
    static const QLoggingCategory category(kSubsystem);
    return category;
}

// The lock spans both the search and the insertion, so two threads asking for a new area get the
// same category. Area "audio" becomes "com.orvelle.brivel.audio".
const QLoggingCategory& logCategory(const char* area) {
    // Categories keep a pointer to their name, so names live as long as the
    // process; so does the table, which lines written at exit still reach.
    static auto& categories = *new QHash<QByteArray, QLoggingCategory*>;
    std::lock_guard lock(registryMutex());
    const QByteArray key(area);
    auto it = categories.find(key);
    if (it == categories.end()) {
        const char* name = qstrdup((QByteArray(kSubsystem) + "." + key).constData());
        it = categories.insert(key, new QLoggingCategory(name));
    }
    // The table holds pointers, so the returned reference stays valid when a later insertion
    // rehashes it.
    return **it;
}

// QMessageLogger's plain debug(), info() and so on don't consult the category's filter rules,
// hence the explicit check in each case.
void logWrite(LogLevel level, const QLoggingCategory& category, const QString& text,
              const char* function, const char* file, int line) {
    QMessageLogger logger(file, line, function, category.categoryName());
    switch (level) {
    case LogLevel::Debug:
        if (category.isDebugEnabled()) logger.debug().noquote() << text;
        break;
    case LogLevel::Info:
        if (category.isInfoEnabled()) logger.info().noquote() << text;
        break;
    case LogLevel::Error:
        if (category.isWarningEnabled()) logger.warning().noquote() << text;
        break;
    case LogLevel::Fault:
        if (category.isCriticalEnabled()) logger.critical().noquote() << text;
        break;
    }
}

// Forwards to the previous handler only when echo is on, which it is not by default. The inner
// block releases the lock first, so that handler may take its time or read the entries without a
// deadlock.
void captureHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    LogCapture* capture = activeCapture();
    if (!capture) return;
    {
        std::lock_guard lock(capture->_mutex);
        capture->_entries.push_back(LogEntry{levelFor(type), QString::fromUtf8(context.category),
                                             message, QString::fromUtf8(context.function),
                                             QString::fromUtf8(context.file), context.line});
    }
    if (capture->_echo && capture->_previous) capture->_previous(type, context, message);
}

LogCapture::LogCapture() {
    _outer = activeCapture();
    // Set before the handler is installed, because captureHandler drops a message when it finds no
    // active capture.
    activeCapture() = this;
    _previous = qInstallMessageHandler(captureHandler);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(_previous);
    activeCapture() = _outer;
}

// Returns a copy made under the lock; the searches below loop over such a copy and so don't block
// threads that are logging.
std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

QStringList LogCapture::texts() const {
    QStringList out;
    for (const auto& e : entries()) out << e.text;
    return out;
}

bool LogCapture::contains(const QString& text) const { return count(text) > 0; }

bool LogCapture::containsPrefix(const QString& prefix) const {
    for (const auto& e : entries())
        if (e.text.startsWith(prefix)) return true;
    return false;
}

int LogCapture::count(const QString& text) const {
    int n = 0;
    for (const auto& e : entries())
        if (e.text == text) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace Platform
