#include "Platform/Localization.h"

#include "Platform/Log.h"
#include "Platform/StringsIndex.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

namespace {

// The bundled strings tables of one language (`<table>_<language>.qm`), each
// loaded the first time a key it holds is looked up: the bundled index says
// which tables hold a key. Lookups may come from any thread.
class StringsTables {
public:
    static StringsTables& shared() {
        static auto* tables = new StringsTables;  // lives as long as the process
        return *tables;
    }

    void setLanguage(const QString& language) {
        QMutexLocker lock(&_mutex);
        _language = language;
        _loaded.clear();
        _loaded.resize(_index.tableCount);
    }

    QStringList loaded() const {
        QMutexLocker lock(&_mutex);
        QStringList names;
        for (std::size_t table = 0; table < _loaded.size(); ++table)
            if (_loaded[table].translator) names << QString::fromUtf8(_index.tables[table]);
        return names;
    }

    // The text of key in the context, or a null text when no table has it.
    // Among several tables holding it, the one latest in name order answers.
    QString translate(const char* context, const char* key, int n) {
        const StringsIndexEntry* entry = find(context, key);
        if (!entry) return {};
        QMutexLocker lock(&_mutex);
        for (std::size_t table = _index.tableCount; table-- > 0;) {
            if (!(entry->tables & (std::uint64_t(1) << table))) continue;
            const QTranslator* translator = loadedTable(table);
            if (!translator) continue;
            QString text = translator->translate(context, key, nullptr, n);
            if (!text.isNull()) return text;
        }
        return {};
    }

private:
    StringsTables() : _index(bundledStringsIndex()), _loaded(_index.tableCount) {}

    const StringsIndexEntry* find(const char* context, const char* key) const {
        const auto before = [](const StringsIndexEntry& entry, std::pair<const char*, const char*> wanted) {
            const int byContext = std::strcmp(entry.context, wanted.first);
            return byContext != 0 ? byContext < 0 : std::strcmp(entry.key, wanted.second) < 0;
        };
        const StringsIndexEntry* end = _index.entries + _index.entryCount;
        const StringsIndexEntry* at = std::lower_bound(_index.entries, end, std::pair(context, key), before);
        if (at == end || std::strcmp(at->context, context) != 0 || std::strcmp(at->key, key) != 0) return nullptr;
        return at;
    }

    // Called with the mutex held.
    const QTranslator* loadedTable(std::size_t table) {
        Table& slot = _loaded[table];
        if (!slot.tried) {
            slot.tried = true;
            const QString file =
                QStringLiteral(":/i18n/%1_%2.qm").arg(QString::fromUtf8(_index.tables[table]), _language);
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(file)) slot.translator = std::move(translator);
            else BVLOG_ERROR() << "BrivelPrefs: cannot load the strings table " << file;
        }
        return slot.translator.get();
    }

    struct Table {
        bool tried = false;
        std::unique_ptr<QTranslator> translator;
    };

    mutable QMutex _mutex;
    const StringsIndex& _index;
    QString _language = QStringLiteral("en");
    std::vector<Table> _loaded;  // by table number of the index
};

// The text of key; with a count, its form for that count with the count
// filled in ("%n", and "%Ln" in the locale's digits). A negative count (a
// value stored below a range) takes the form of its size and keeps its sign:
// "-5 milliseconds".
QString translated(const char* key, const char* table, std::optional<qint64> count) {
    if (!key) return {};  // as Qt answers no text
    if (!table) table = "";
    const int form = count ? int(std::min<qint64>(std::abs(*count), std::numeric_limits<int>::max())) : -1;
    // Without an application the pane shows keys, as Qt translates nothing then.
    QString text = QCoreApplication::instance() ? StringsTables::shared().translate(table, key, form) : QString();
    if (text.isNull()) text = QString::fromUtf8(key);
    if (!count) return text;
    text.replace(QLatin1String("%Ln"), QLocale().toString(*count));
    return text.replace(QLatin1String("%n"), QString::number(*count));
}

} // namespace

void installTranslations(const QString& language) {
    const StringsIndex& index = bundledStringsIndex();
    const bool any = std::any_of(index.tables, index.tables + index.tableCount, [&](const char* table) {
        return QFile::exists(QStringLiteral(":/i18n/%1_%2.qm").arg(QString::fromUtf8(table), language));
    });
    if (!any) {
        BVLOG_ERROR() << "BrivelPrefs: no strings tables for language " << language;
        return;
    }
    StringsTables::shared().setLanguage(language);
}

QStringList loadedStringsTables() { return StringsTables::shared().loaded(); }

QString localized(const char* key, const char* table) { return translated(key, table, std::nullopt); }

QString localized(const QString& key, const QString& table) {
    const QByteArray k = key.toUtf8();
    const QByteArray t = table.toUtf8();
    return localized(k.constData(), t.constData());
}

QString localizedCount(const char* key, int count, const char* table) { return translated(key, table, count); }

bool hasLocalization(const QString& key, const QString& table) {
    if (!QCoreApplication::instance()) return false;
    const QByteArray k = key.toUtf8();
    const QByteArray t = table.toUtf8();
    return !StringsTables::shared().translate(t.constData(), k.constData(), -1).isEmpty();
}

} // namespace Platform
