/*
 * Checks that property lists pass between this codec and Python's plistlib in both directions
 * without a value or its type changing. In the first test the preference store and the vocabulary
 * exporter write files, a Python process dumps them as JSON with type tags, and
 * interopDifference() walks the two trees together and reports the first mismatch by path. In the
 * second test Python rewrites a store's file in the binary form and the store has to read it back
 * as the same values. Both tests need a Python 3 interpreter and fail without one.
 */
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Dictation/VocabularyFile.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

// Every file the pane writes must open in other property-list readers: the
// files written here (a domain of every value type through the store, real
// writers' files) are read with Python's plistlib, which refuses a date with
// fractional seconds, and what it reads must be what was written.

using namespace Platform;

namespace {

// Each value tagged with its type; integers and reals as text, so no JSON
// number rounds them.
const char kPlistlibDump[] = R"(
import base64, datetime, json, plistlib, sys
def plain(v):
    if isinstance(v, dict): return {k: plain(x) for k, x in v.items()}
    if isinstance(v, list): return [plain(x) for x in v]
    if isinstance(v, bool): return v
    if isinstance(v, int): return {"integer": str(v)}
    if isinstance(v, float): return {"real": repr(v)}
    if isinstance(v, bytes): return {"data": base64.b64encode(v).decode()}
    if isinstance(v, datetime.datetime): return {"date": v.strftime("%Y-%m-%dT%H:%M:%SZ")}
    return v
out = []
for path in sys.argv[1:]:
    with open(path, "rb") as f:
        out.append(plain(plistlib.load(f)))
print(json.dumps(out))
)";

double pythonReal(const QString& text) {
    if (text == u"nan") return std::numeric_limits<double>::quiet_NaN();
    if (text == u"inf") return std::numeric_limits<double>::infinity();
    if (text == u"-inf") return -std::numeric_limits<double>::infinity();
    return text.toDouble();
}

// Where what plistlib read differs from ours (empty when it does not).
QString interopDifference(const QVariant& ours, const QJsonValue& theirs, const QString& where = QStringLiteral("/")) {
    // A tagged scalar arrives as an object with one member, such as {"integer": "7"}. A real
    // dictionary with one key gets a tag here as well, which does no harm: the dictionary case
    // looks at the object and not at the tag.
    const QString tag = theirs.isObject() && theirs.toObject().size() == 1 ? theirs.toObject().begin().key() : QString();
    const QString text = tag.isEmpty() ? QString() : theirs.toObject().begin().value().toString();
    const auto differs = [&](const QString& what) { return where + QStringLiteral(": ") + what; };
    // Our type picks the case and the tag must agree with it, so a real 2.0 that came back as the
    // integer 2 is a difference. Integers must already be in the codec's 64-bit types, because a
    // plain int falls through to the default and is reported.
    switch (ours.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = ours.toMap();
        const QJsonObject object = theirs.toObject();
        if (!theirs.isObject() || object.size() != map.size()) return differs(QStringLiteral("not the same dictionary"));
        // With equal sizes, looking up our keys is enough to compare both key sets. A key missing
        // on their side gives an undefined value, which the inner call reports whatever type ours
        // has.
        for (auto it = map.begin(); it != map.end(); ++it) {
            const QString inner = interopDifference(it.value(), object.value(it.key()), where + it.key() + u'/');
            if (!inner.isEmpty()) return inner;
        }
        return {};
    }
    case QMetaType::QVariantList: {
        const QVariantList list = ours.toList();
        const QJsonArray array = theirs.toArray();
        if (!theirs.isArray() || array.size() != list.size()) return differs(QStringLiteral("not the same array"));
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString inner = interopDifference(list[i], array[i], where + QString::number(i) + u'/');
            if (!inner.isEmpty()) return inner;
        }
        return {};
    }
    // The isString() test matters for an empty string of ours: toString() gives an empty string
    // for any other JSON type too, so the comparison alone would accept a number or a dictionary.
    // The boolean case needs isBool() for the same reason, as toBool() falls back to false.
    case QMetaType::QString: return theirs.toString() == ours.toString() && theirs.isString() ? QString() : differs("string");
    case QMetaType::Bool: return theirs.isBool() && theirs.toBool() == ours.toBool() ? QString() : differs("boolean");
    case QMetaType::LongLong: return tag == u"integer" && text == QString::number(ours.toLongLong()) ? QString() : differs(text);
    case QMetaType::ULongLong: return tag == u"integer" && text == QString::number(ours.toULongLong()) ? QString() : differs(text);
    case QMetaType::Double: {
        const double a = ours.toDouble(), b = pythonReal(text);
        return tag == u"real" && (a == b || (std::isnan(a) && std::isnan(b))) ? QString() : differs(text);
    }
    case QMetaType::QDateTime:
        return tag == u"date" && text == ours.toDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")) ? QString()
                                                                                                             : differs(text);
    case QMetaType::QByteArray:
        return tag == u"data" && text == QString::fromLatin1(ours.toByteArray().toBase64()) ? QString() : differs(text);
    default: return differs(QStringLiteral("a value of type ") + QString::fromLatin1(ours.typeName()));
    }
}

// Returns an invalid QVariant both when the file does not open and when the codec refuses it, so a
// caller tests isValid() before comparing. The read is the strict one for the XML form: one value
// that does not convert fails the whole file.
QVariant readOurs(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const PlistResult read = PropertyList::read(f.readAll());
    return read.ok() ? read.value : QVariant();
}

// The interpreter the build found (the system's own, ahead of any shim on
// the PATH), else the first on the PATH.
QString pythonInterpreter() {
    const QString found = QStringLiteral(BRIVEL_PYTHON3);
    return !found.isEmpty() ? found : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Adds nothing to ServicesTest; the separate name gives these tests a suite of their own.
class PropertyListInteropTest : public ServicesTest {};

} // namespace

TEST_F(PropertyListInteropTest, EveryFileThePaneWritesReadsWithPythonsPlistlib) {
    const QString python = pythonInterpreter();
    ASSERT_FALSE(python.isEmpty()) << "python3 is one of the test packages (scripts/common.sh)";

    // A domain of every value type, each key through the store's write path.
    const QDateTime now(QDate(2026, 12, 15), QTime(5, 13, 36, 387), Qt::UTC);
    // Values sit at the edges where writers go wrong: both ends of the 64-bit range, the smallest
    // double above zero, a whole number that must stay a real, and a carriage return, which an XML
    // parser turns into a newline unless it is escaped. The 1969 date lies before the epoch, so
    // cutting its 250 ms toward zero would give second 41 instead of 40. The byte array states its
    // length of 10 because its first byte is zero.
    const QVariantMap everyType{
        {"string", QStringLiteral("tab\t newline\n cr\r <&> \"q\" ünï 😀")},
        {"empty", QString()},
        {"integer", -42},
        {"smallest", std::numeric_limits<qlonglong>::min()},
        {"largest", QVariant::fromValue<qulonglong>(std::numeric_limits<qulonglong>::max())},
        {"real", 0.1},
        {"tiny", 5e-324},
        {"whole real", 2.0},
        {"not a number", std::numeric_limits<double>::quiet_NaN()},
        {"minus infinity", -std::numeric_limits<double>::infinity()},
        {"yes", true},
        {"no", false},
        {"date", now},
        {"before 1970", QDateTime(QDate(1969, 7, 20), QTime(20, 17, 40, 250), Qt::UTC)},
        {"data", QByteArray("\x00\x01\xFF binary", 10)},
        {"empty data", QByteArray()},
        {"nested", QVariantMap{{"inner", QVariantMap{{"deep", 3.5}, {"when", now}}}, {"none", QVariantMap{}}}},
        {"list", QVariantList{1, QStringLiteral("two"), QVariantList{}, QVariantMap{{"k", now}}}},
    };
    const QString domain = QStringLiteral("com.orvelle.interop");
    for (auto it = everyType.begin(); it != everyType.end(); ++it)
        ASSERT_TRUE(services().preferences().setValue(domain, it.key(), it.value())) << it.key().toStdString();

    // A real writer's files: a vocabulary phrase stamped with the time of
    // day, in the store and exported.
    auto& vocabulary = services().dictation().voiceControlSettings();
    ASSERT_EQ(vocabulary.addEntry(QStringLiteral("Brivel"), {QStringLiteral("bri vel")}, QStringLiteral("en_US")),
              Dictation::VoiceControlSettingsStore::AddResult::Added);
    const QString exported = root() + "/phrases.voicevocabulary";
    QString error;
    ASSERT_EQ(Dictation::VocabularyFile::exportFile(exported, std::nullopt, vocabulary, &error), 1) << error.toStdString();

    // The order matters: the domain of test values comes first and is compared with the values
    // themselves, while the later loop starts at 1 and compares the other files with what our own
    // reader makes of them.
    const QStringList files{services().preferences().filePath(domain),
                            services().preferences().filePath(Dictation::VoiceControlSettingsStore::domain), exported};
    QProcess process;
    process.start(python, QStringList{"-c", QString::fromLatin1(kPlistlibDump)} + files);
    ASSERT_TRUE(process.waitForFinished(60000));
    // The script loads the files in one run, so a single file plistlib refuses ends it with a
    // non-zero code, and the traceback on standard error goes into the failure message.
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonArray read = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    // Output that is not JSON parses to an empty array; stopping here keeps that from showing up
    // as a puzzling difference further down.
    ASSERT_EQ(read.size(), files.size());

    // Comparing with the values in memory catches a mistake that our writer and reader share and
    // that would cancel out in a round trip. They are normalized first because plistlib sees the
    // codec's types and whole seconds, not the int and the milliseconds given above.
    EXPECT_EQ(interopDifference(PropertyList::normalized(everyType), read[0]), QString());
    for (qsizetype i = 1; i < files.size(); ++i) {
        const QVariant ours = readOurs(files[i]);
        ASSERT_TRUE(ours.isValid()) << files[i].toStdString();
        EXPECT_EQ(interopDifference(ours, read[i]), QString()) << files[i].toStdString();
    }
}

// What standard tools write in the binary form reads as the XML form does:
// plistlib turns a domain of every type (as the store wrote it) into a binary
// file, and the store reads that file as the same values.
TEST_F(PropertyListInteropTest, BinaryFilesOfStandardToolsReadAsTheSameValues) {
    const QString python = pythonInterpreter();
    ASSERT_FALSE(python.isEmpty()) << "python3 is one of the test packages (scripts/common.sh)";
    const QDateTime date(QDate(1969, 7, 20), QTime(20, 17, 40), Qt::UTC);
    // The binary form has several encodings per type, so the values differ in size and kind: one
    // string is plain ASCII and another is not, and integers run from one byte up to 2^64-1. In
    // "shared", plistlib stores each repeated item once and refers to it twice, so the reader must
    // accept one object used in two places.
    const QVariantMap everyType{
        {"string", QStringLiteral("tab\t ünï 😀")}, {"ascii", QStringLiteral("plain")}, {"empty", QString()},
        {"small", 7}, {"negative", -42}, {"smallest", std::numeric_limits<qlonglong>::min()},
        {"largest", QVariant::fromValue<qulonglong>(std::numeric_limits<qulonglong>::max())},
        {"real", 0.1}, {"yes", true}, {"no", false}, {"date", date},
        {"data", QByteArray("\x00\x01\xFF binary", 10)},
        {"nested", QVariantMap{{"inner", QVariantList{1, QStringLiteral("two"), QVariantMap{}}}}},
        {"shared", QVariantList{QStringLiteral("same"), QStringLiteral("same"), 7, 7}},
    };
    const QString domain = QStringLiteral("com.orvelle.binary");
    PreferenceStore& store = services().preferences();
    for (auto it = everyType.begin(); it != everyType.end(); ++it) ASSERT_TRUE(store.setValue(domain, it.key(), it.value()));

    const QString file = store.filePath(domain);
    QProcess process;
    // The first block reads and closes the file before the second opens it for writing, which
    // empties it.
    process.start(python, {"-c",
                           "import plistlib, sys\n"
                           "with open(sys.argv[1], 'rb') as f: v = plistlib.load(f)\n"
                           "with open(sys.argv[1], 'wb') as f: plistlib.dump(v, f, fmt=plistlib.FMT_BINARY)\n",
                           file});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Without this check the test would also pass if the file were still the XML the store wrote.
    ASSERT_TRUE(PropertyList::isBinary(written.readAll()));

    // Another process has rewritten the file since the store last touched it. Values still held
    // from setValue() would prove nothing about the binary form, so the store is synchronized
    // before the comparison.
    store.synchronize();
    EXPECT_TRUE(PropertyList::equal(store.values(domain), PropertyList::normalized(everyType)))
        << PropertyList::write(store.values(domain))->constData();
    // Equal values are not enough: the store must not have listed any file as set aside either.
    EXPECT_TRUE(store.setAsideFiles().empty());
}
