/*
 * Finds the XKB layouts of the session and serves them in two forms: identifiers for the keyboard
 * settings, and the first layout with its variant for typing. Both go through
 * keyboardLayoutsOfSession(), where a scripted list takes precedence over the environment and the
 * configuration file. Nothing is cached, so each call reads the settings again.
 */
#include "Platform/KeyboardLayouts.h"

#include "Platform/ServicesBound.h"

#include <QFile>
#include <QRegularExpression>
#include <optional>

namespace {
// No value means the real session is read; an empty list is still scripted and means no layouts.
struct KeyboardLayoutsState {
    std::optional<QStringList> scripted;
};

// The session's XKB setting of name ("LAYOUT", "VARIANT"): its
// XKB_DEFAULT_ variable, else the system's keyboard configuration.
QString keyboardSettingOfSession(const char* name) {
    QString value = qEnvironmentVariable((QByteArray("XKB_DEFAULT_") + name).constData());
    if (!value.isEmpty()) return value;
    QFile config(QStringLiteral("/etc/default/keyboard"));
    if (config.open(QIODevice::ReadOnly) && config.size() < 65536) {
        // For "LAYOUT", the line XKBLAYOUT="us,de" captures us,de. The quotes are optional, and
        // the anchor passes over lines that start with #.
        const QRegularExpression line(QStringLiteral("^XKB%1=\"?([^\"\\n]*)\"?").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(config.readAll()));
        if (match.hasMatch()) value = match.captured(1);
    }
    return value;
}

QStringList keyboardLayoutsOfSession() {
    if (const auto& scripted = Platform::perServices<KeyboardLayoutsState>().scripted) return *scripted;
    QStringList out;
    for (const QString& layout : keyboardSettingOfSession("LAYOUT").split(u',', Qt::SkipEmptyParts)) out << layout.trimmed();
    return out;
}
} // namespace

namespace Platform {

QStringList attachedKeyboardLayoutIdentifiers() {
    QStringList out;
    for (const QString& layout : keyboardLayoutsOfSession())
        out << (layout == QStringLiteral("us") ? QStringLiteral("U.S.") : layout);
    return out;
}

std::pair<QString, QString> sessionKeyboardLayoutAndVariant() {
    const QStringList layouts = keyboardLayoutsOfSession();
    if (layouts.isEmpty()) return {};
    if (perServices<KeyboardLayoutsState>().scripted) return {layouts.first(), {}};
    // Variants are listed by position, so empty ones count: ",dvorak" gives the first layout no
    // variant.
    return {layouts.first(), keyboardSettingOfSession("VARIANT").section(u',', 0, 0).trimmed()};
}

void setSessionKeyboardLayoutsForTesting(const QStringList& xkbLayouts) {
    perServices<KeyboardLayoutsState>().scripted = xkbLayouts;
}

} // namespace Platform
