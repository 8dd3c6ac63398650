/*
 * Tests published fields that announce their changes, the log and its capture, translation lookup
 * and the notification centre. The largest translation test collects keys from the .ts sources,
 * takes Qt's own answers with the bundled tables installed as the reference, and compares the
 * on-demand lookup with them. Installed translators are state shared by the whole application, so
 * that test calls installTranslations before it measures what a lookup loads.
 */
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Observable.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Support/QtPrinters.h"

using namespace Platform;

namespace {
// Two fields on one object let the test tell the object's signal, which fires for either field,
// from onChange, which follows a single one.
class Sample : public ObservableObject {
public:
    Published<bool> enabled{this, false};
    Published<QString> name{this, QStringLiteral("a")};
};
} // namespace

TEST(Published, AnnouncesBeforeTheChangeAndOnlyForRealChanges) {
    Sample s;
    std::vector<bool> seenAtAnnounce;
    // Reads the field while the signal is being emitted. Setting enabled to true records false,
    // the old value, and the later change of name records true. If the value were stored before
    // the announcement, the list would read true, true.
    QObject::connect(&s, &ObservableObject::objectWillChange, [&] { seenAtAnnounce.push_back(s.enabled); });
    std::vector<bool> changes;
    s.enabled.onChange(&s, [&](const bool& v) { changes.push_back(v); });

    s.enabled = true;
    s.enabled = true;  // same value: nothing
    s.name = QStringLiteral("b");
    EXPECT_EQ(seenAtAnnounce, (std::vector<bool>{false, true}));  // old value still visible
    EXPECT_EQ(changes, std::vector<bool>{true});                  // only this field's changes
    EXPECT_TRUE(s.enabled.get());
}

TEST(Log, CaptureRecordsTextLevelAndCallSite) {
    LogCapture capture;
    BVLOG_INFO() << "BrivelPrefs: init begin";
    BVLOG_AREA_ERROR("headphoneAccomodation") << "failed " << 3;
    // The macros above fill in the call site themselves, while logWrite is handed function, file
    // and line, so the third entry can be checked against exact values.
    logWrite(LogLevel::Fault, logBrivel(), QStringLiteral("named site"), "someFunction", "Some.m", 12);

    const auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "BrivelPrefs: init begin");
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[0].category, "com.orvelle.brivel");
    // Matched by its ending because the folder in front of the file name depends on how the build
    // names its sources.
    EXPECT_TRUE(entries[0].file.endsWith("CoreTest.cpp"));
    EXPECT_GT(entries[0].line, 0);
    EXPECT_FALSE(entries[0].function.isEmpty());
    EXPECT_EQ(entries[1].category, "com.orvelle.brivel.headphoneAccomodation");
    EXPECT_EQ(entries[1].text, "failed 3");
    EXPECT_EQ(entries[1].level, LogLevel::Error);
    EXPECT_EQ(entries[2].level, LogLevel::Fault);
    EXPECT_EQ(entries[2].function, "someFunction");
    EXPECT_EQ(entries[2].file, "Some.m");
    EXPECT_EQ(entries[2].line, 12);
}

TEST(Localization, KnownKeysTranslateAndMissingKeysAnswerThemselves) {
    EXPECT_EQ(localized("global.button.ok"), "OK");
    EXPECT_TRUE(hasLocalization(QStringLiteral("global.button.ok")));
    EXPECT_EQ(localized("no.such.key"), "no.such.key");
    EXPECT_FALSE(hasLocalization(QStringLiteral("no.such.key")));
    EXPECT_EQ(localized("global.button.ok", "Localizable-WXJ"), "global.button.ok");  // other table
}

// A count takes the form of its size, a negative one (a value stored below a
// range) too, and is filled in with its sign.
TEST(Localization, ACountTakesTheFormOfItsSizeWithItsSign) {
    const char* key = "keyboard.physical.slowKeys.acceptanceDelay.value";
    // The text for -5000 is built with QLocale because the grouping of digits depends on the
    // locale; the smaller counts have nothing to group.
    const std::vector<std::pair<int, QString>> cases{
        {1, "1 millisecond"}, {250, "250 milliseconds"}, {0, "0 milliseconds"},
        {-1, "-1 millisecond"}, {-5, "-5 milliseconds"}, {-5000, QLocale().toString(-5000) + " milliseconds"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(localizedCount(key, count), text) << count;
}

// A key's text, as Qt answers it with every bundled table installed (the
// tables hold no key twice, so the order does not count).
struct EveryTableInstalled {
    // Qt does not take ownership of an installed translator, so they are kept here. Holding them
    // by pointer keeps their addresses stable while the vector grows.
    std::vector<std::unique_ptr<QTranslator>> translators;
    EveryTableInstalled() {
        const QDir folder(QStringLiteral(":/i18n"));
        for (const QString& name : folder.entryList({QStringLiteral("*_en.qm")}, QDir::Files, QDir::Name)) {
            translators.push_back(std::make_unique<QTranslator>());
            // EXPECT and not ASSERT, because a fatal assertion returns from the function, which
            // GoogleTest does not support in a constructor.
            EXPECT_TRUE(translators.back()->load(folder.filePath(name))) << name.toStdString();
            QCoreApplication::installTranslator(translators.back().get());
        }
    }
    // Uninstalls the tables when the scope ends, so that later lookups no longer see them.
    ~EveryTableInstalled() {
        for (const auto& translator : translators) QCoreApplication::removeTranslator(translator.get());
    }
};

// Tables load as their keys are looked up; every key of every strings file,
// counted ones too, reads as with all tables loaded, and so does a key
// asked of a table that lacks it.
TEST(Localization, EachKeyLoadsOnlyItsTableAndReadsAsWithEveryTableLoaded) {
    installTranslations();  // drops the tables other tests loaded
    EXPECT_EQ(localized("host.window.title"), "Accessibility");
    EXPECT_EQ(loadedStringsTables(), QStringList{QStringLiteral("host")});
    EXPECT_EQ(localized("no.such.key", "NoSuchTable"), "no.such.key");
    // A null key gives a null string and a null table name answers with the key. Neither loads a
    // table, as the unchanged list below shows.
    EXPECT_TRUE(localized(nullptr).isNull());
    EXPECT_EQ(localized("no.such.key", nullptr), "no.such.key");
    EXPECT_EQ(loadedStringsTables(), QStringList{QStringLiteral("host")});

    struct Lookup {
        QByteArray context, key;
        bool counted;
    };
    // Seeded by hand with a key asked of a table that lacks it, which must answer itself, and with
    // a key that is also asked for with a count.
    std::vector<Lookup> lookups{{"Localizable-WXJ", "global.button.ok", false}, {"Localizable", "global.button.ok", true}};
    const QDir folder(QStringLiteral(BRIVEL_TRANSLATIONS_DIR));
    for (const QString& name : folder.entryList({QStringLiteral("*_en.ts")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&file);
        QByteArray context;
        bool counted = false;
        while (!xml.atEnd()) {
            // In a .ts file a context's name comes before its messages, and a message's start tag
            // before its source. Context and counted therefore already hold the right values when
            // a source element is reached.
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"name") context = xml.readElementText().toUtf8();
            if (xml.name() == u"message") counted = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
            if (xml.name() == u"source") lookups.push_back({context, xml.readElementText().toUtf8(), counted});
        }
    }
    // Guards against a wrong folder or a parse that finds little, either of which would let the
    // comparison below pass with next to nothing in it.
    ASSERT_GT(lookups.size(), 1000u);
    QStringList expected;
    {
        // The reference answers are collected inside this block. Its end uninstalls the tables, so
        // they cannot help the on-demand lookups that follow.
        EveryTableInstalled all;
        for (const Lookup& l : lookups) {
            expected << QCoreApplication::translate(l.context, l.key);
            // A count of 1 and a count of 12 bring out the singular and the plural form in
            // English.
            if (l.counted) expected << QCoreApplication::translate(l.context, l.key, nullptr, 1)
                                    << QCoreApplication::translate(l.context, l.key, nullptr, 12);
        }
    }
    installTranslations();
    QStringList actual;
    for (const Lookup& l : lookups) {
        // Must append in the same order as the reference loop, since the two lists are compared by
        // index. A counted key adds three texts to each list, any other key one.
        actual << localized(l.key.constData(), l.context.constData());
        if (l.counted) actual << localizedCount(l.key.constData(), 1, l.context.constData())
                              << localizedCount(l.key.constData(), 12, l.context.constData());
    }
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << i;
}

// Every strings file is loaded, so a key defined in two of them would show
// whichever text happened to be installed last.
TEST(Localization, NoKeyIsDefinedInTwoStringsFiles) {
    const QDir folder(QStringLiteral(BRIVEL_TRANSLATIONS_DIR));
    QHash<QString, QString> firstFile;
    QStringList clashes;
    for (const QString& name : folder.entryList({QStringLiteral("*_en.ts")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&file);
        QString context;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"name") context = xml.readElementText();
            if (xml.name() != u"source") continue;
            // Context and source together form the key, so the same source text in two contexts is
            // no clash.
            const QString key = context + QLatin1Char('/') + xml.readElementText();
            // A key repeated within one file is let through; the check is about two different
            // files.
            if (firstFile.contains(key) && firstFile[key] != name) clashes << key + QStringLiteral(" in ") + firstFile[key] + QStringLiteral(" and ") + name;
            // Inserting replaces the earlier file name, so a key found in files A, B and C is
            // reported for A and B, then for B and C.
            firstFile.insert(key, name);
        }
        // The loop also ends on a parse error, so without this check a malformed file would pass
        // with the rest of its keys unread.
        ASSERT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    }
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
}

TEST(NotificationCenter, DeliversSynchronouslyByNameAndOwner) {
    NotificationCenter center;
    int a = 0, b = 0, all = 0;
    // Used for their addresses alone, as identities of the owners; their values are not read.
    int ownerA, ownerB;
    center.addObserver(&ownerA, "n1", [&](const Notification&) { ++a; });
    center.addObserver(&ownerB, "n1", [&](const Notification& n) {
        ++b;
        EXPECT_EQ(n.userInfo.value("bundleID").toString(), "x");
    });
    // Registered without a name, this observer hears n1 and n2 alike, so all reaches 2 while b
    // stays at 1.
    center.addObserver(&ownerB, QString(), [&](const Notification&) { ++all; });
    center.post("n1", {{"bundleID", "x"}});
    center.post("n2");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(all, 2);
    // Removal goes by owner, so ownerA's observer of the same name keeps counting: a reaches 2 and
    // b stays at 1.
    center.removeObserver(&ownerB);
    center.post("n1", {{"bundleID", "x"}});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(center.isObserving(&ownerB, "n1"));
}

TEST(NotificationCenter, ObserverMayRemoveOthersWhileBeingCalled) {
    NotificationCenter center;
    int first, second;
    int secondCalls = 0;
    // Removes the second observer in the middle of a delivery, and it must be skipped in that same
    // post. A delivery working from a list copied beforehand therefore has to check again before
    // each call. The test relies on observers being called in the order they were added.
    center.addObserver(&first, "n", [&](const Notification&) { center.removeObserver(&second); });
    center.addObserver(&second, "n", [&](const Notification&) { ++secondCalls; });
    center.post("n");
    EXPECT_EQ(secondCalls, 0);
}
