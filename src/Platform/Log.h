#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <mutex>
#include <vector>

namespace Platform {

// The pane's own log handle. Named areas ("headphoneAccomodation", ...) get
// a category of their own below it.
const QLoggingCategory& logBrivel();
const QLoggingCategory& logCategory(const char* area);

enum class LogLevel { Debug, Info, Error, Fault };

// Writes every log line as "<level> <category>: <text>" ("info
// com.orvelle.brivel: BrivelPrefs: init begin"), unless QT_MESSAGE_PATTERN
// asks for another format. brivel-settings calls it once at start.
void installLogFormat();

// Writes one entry with an explicit function and file, for the log lines that
// must name them. Fault maps to critical and never aborts.
void logWrite(LogLevel level, const QLoggingCategory& category, const QString& text,
              const char* function, const char* file, int line);

struct LogEntry {
    LogLevel level;
    QString category;
    QString text;
    QString function;
    QString file;
    int line = 0;
};

// Records every entry written while it lives, for tests. Entries still reach
// the previous handler.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    QStringList texts() const;
    bool contains(const QString& text) const;           // an entry equal to text
    bool containsPrefix(const QString& prefix) const;   // an entry starting with prefix
    int count(const QString& text) const;
    void clear();
    void setEcho(bool echo) { _echo = echo; }

private:
    friend void captureHandler(QtMsgType, const QMessageLogContext&, const QString&);
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    QtMessageHandler _previous = nullptr;
    LogCapture* _outer = nullptr;
    bool _echo = false;
};

} // namespace Platform

#define BVLOG_INFO() qCInfo(::Platform::logBrivel()).noquote().nospace()
#define BVLOG_DEBUG() qCDebug(::Platform::logBrivel()).noquote().nospace()
#define BVLOG_ERROR() qCWarning(::Platform::logBrivel()).noquote().nospace()
#define BVLOG_FAULT() qCCritical(::Platform::logBrivel()).noquote().nospace()
#define BVLOG_AREA_INFO(area) qCInfo(::Platform::logCategory(area)).noquote().nospace()
#define BVLOG_AREA_DEBUG(area) qCDebug(::Platform::logCategory(area)).noquote().nospace()
#define BVLOG_AREA_ERROR(area) qCWarning(::Platform::logCategory(area)).noquote().nospace()
#define BVLOG_AREA_FAULT(area) qCCritical(::Platform::logCategory(area)).noquote().nospace()
