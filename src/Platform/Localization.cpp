#include "Platform/Localization.h"

#include "Platform/Log.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace Platform {

namespace {
QTranslator*& currentTranslator() {
    static QTranslator* translator = nullptr;
    return translator;
}

void ensureInstalled() {
    if (!currentTranslator() && QCoreApplication::instance()) installTranslations();
}
} // namespace

void installTranslations(const QString& language) {
    if (!QCoreApplication::instance()) return;
    auto translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral(":/i18n/brivel_%1.qm").arg(language);
    if (!translator->load(file)) {
        BVLOG_ERROR() << "BrivelPrefs: no strings tables for language " << language;
        return;
    }
    if (auto* old = currentTranslator()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    currentTranslator() = translator.release();
    QCoreApplication::installTranslator(currentTranslator());
}

QString localized(const char* key, const char* table) {
    ensureInstalled();
    return QCoreApplication::translate(table, key);
}

QString localized(const QString& key, const QString& table) {
    const QByteArray k = key.toUtf8();
    const QByteArray t = table.toUtf8();
    return localized(k.constData(), t.constData());
}

bool hasLocalization(const QString& key, const QString& table) {
    ensureInstalled();
    auto* translator = currentTranslator();
    return translator && !translator->translate(table.toUtf8().constData(), key.toUtf8().constData()).isEmpty();
}

} // namespace Platform
