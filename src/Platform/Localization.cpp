#include "Platform/Localization.h"

#include "Platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <memory>
#include <vector>

namespace Platform {

namespace {
// One translator per bundled file of the language: the strings of a page
// family may sit in a file of their own (`<family>_<language>.ts`). They
// live as long as the process, and so does this list.
std::vector<QTranslator*>& currentTranslators() {
    static auto& translators = *new std::vector<QTranslator*>;
    return translators;
}

bool& translationsInstalled() {
    static bool done = false;
    return done;
}

void ensureInstalled() {
    if (!translationsInstalled() && QCoreApplication::instance()) installTranslations();
}
} // namespace

void installTranslations(const QString& language) {
    if (!QCoreApplication::instance()) return;
    const QDir folder(QStringLiteral(":/i18n"));
    const QStringList files =
        folder.entryList({QStringLiteral("*_%1.qm").arg(language)}, QDir::Files, QDir::Name);
    std::vector<QTranslator*> loaded;
    for (const QString& name : files) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(folder.filePath(name))) loaded.push_back(translator.release());
    }
    translationsInstalled() = true;
    if (loaded.empty()) {
        BVLOG_ERROR() << "BrivelPrefs: no strings tables for language " << language;
        return;
    }
    for (QTranslator* old : currentTranslators()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    currentTranslators() = loaded;
    for (QTranslator* translator : loaded) QCoreApplication::installTranslator(translator);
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

QString localizedCount(const char* key, int count, const char* table) {
    ensureInstalled();
    return QCoreApplication::translate(table, key, nullptr, count);
}

bool hasLocalization(const QString& key, const QString& table) {
    ensureInstalled();
    const QByteArray k = key.toUtf8();
    const QByteArray t = table.toUtf8();
    for (QTranslator* translator : currentTranslators()) {
        if (!translator->translate(t.constData(), k.constData()).isEmpty()) return true;
    }
    return false;
}

} // namespace Platform
