#include "Platform/KeyboardLayouts.h"

#include "Platform/ServicesBound.h"

#include <QFile>
#include <QRegularExpression>
#include <optional>

namespace {
struct KeyboardLayoutsState {
    std::optional<QStringList> scripted;
};

QStringList keyboardLayoutsOfSession() {
    if (const auto& scripted = Platform::perServices<KeyboardLayoutsState>().scripted) return *scripted;
    QString layouts = qEnvironmentVariable("XKB_DEFAULT_LAYOUT");
    if (layouts.isEmpty()) {
        QFile config(QStringLiteral("/etc/default/keyboard"));
        if (config.open(QIODevice::ReadOnly) && config.size() < 65536) {
            static const QRegularExpression line(QStringLiteral("^XKBLAYOUT=\"?([^\"\\n]*)\"?"),
                                                 QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match = line.match(QString::fromUtf8(config.readAll()));
            if (match.hasMatch()) layouts = match.captured(1);
        }
    }
    QStringList out;
    for (const QString& layout : layouts.split(u',', Qt::SkipEmptyParts)) out << layout.trimmed();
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

void setSessionKeyboardLayoutsForTesting(const QStringList& xkbLayouts) {
    perServices<KeyboardLayoutsState>().scripted = xkbLayouts;
}

} // namespace Platform
