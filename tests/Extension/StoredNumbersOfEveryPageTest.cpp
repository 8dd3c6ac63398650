#include "Framework/BVPPanel.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweep.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <utility>
#include <tuple>
#include <vector>

// Every key a registered page, or a sheet over it, reads (everyPageAndSheet),
// set by another writer to a value no control could hold (huge, negative,
// not a number, infinite, of the wrong type), and the page or sheet built
// afresh: it shows no raw number and writes none
// of them back, but for the timings whose reading stores them within their
// range, which then hold a finite number, the values reading replaces
// when it cannot use them (the caption style list and the saved phrases,
// each kept aside first, the active caption style, the text-size table and
// report, the background-sound timer's end and the set-up's progress), and
// those reading writes back as read (the hover switches, the reader's
// shortcuts, the keyboard command map, the live-captions font and colours in
// their forms). The sanitizer build runs it too, where a conversion that
// overflows fails it.

namespace {

using Access = Platform::PreferenceStore::Access;

struct Key {
    QString domain;
    QString key;
    Platform::PreferenceScope scope;
    bool operator<(const Key& o) const {
        return std::tie(domain, key, scope) < std::tie(o.domain, o.key, o.scope);
    }
};

// The debug switch opens every gate; it is never set to a hostile value.
bool isDebugSwitch(const Key& k) { return k.key == QLatin1String("ShowAllPrefPaneUIForDebugging"); }

// Timings that reading stores clamped into their range (switch control's
// and full keyboard access's focus-ring delay).
bool isStoredWithinRangeOnReading(const Key& k) {
    static const QStringList keys{
        "switchControlHideUITimeout",         "switchControlCoalescePressesDuration",
        "switchControlMinimumPressDuration",  "switchControlFirstElementDelay",
        "switchControlAutoScanElementInterval", "switchControlAutoScanPanelInterval",
        "switchControlSweepingCursorSpeed",   "switchControlHoldBeforeRepeatDuration",
        "fullKeyboardAccessFocusRingTimeout"};
    return keys.contains(k.key);
}

// Values reading replaces when it cannot use them: the caption style list
// and active style, the saved phrases, the text-size table (migrated when
// it is no table), the custom text-size report (told on every opening), the
// background-sound timer's end (now, for one that reads 0 or less), the
// set-up's progress (0, whenever its section shows) and the motion cues
// mode (on while its sheet previews the cues, where it reads as off).
bool isReplacedWhenUnusable(const Key& k) {
    static const std::set<std::pair<QString, QString>> replaced{
        {"com.orvelle.brivel", "FontSizeCategory"},
        {"com.orvelle.brivel", "HasUserCustomFontsSet"},
        {"com.orvelle.livespeech", "SavedPhrases"},
        {"com.orvelle.mediaaccessibility", "Profiles"},
        {"com.orvelle.mediaaccessibility", "ActiveProfileID"},
        {"com.orvelle.hearing.backgroundsounds", "TimerEndTime"},
        {"com.orvelle.personalaudio", "EnrollmentProgress"},
        {"com.orvelle.brivel", "motionCuesMode"},
    };
    return replaced.count({k.domain, k.key}) > 0;
}

// Values reading stores as the support library answers them, unchanged:
// the head pointer's speed and distance to the edge (their steppers show
// them within range).
bool isStoredAsAnswered(const Key& k) {
    return k.domain == QLatin1String("com.orvelle.brivel") &&
           (k.key == QLatin1String("headMouseSensitivity") || k.key == QLatin1String("headMouseTolerance"));
}

// Values reading writes back as read, so they hold what the page shows: the
// hover switches, the reader's and zoom's shortcut combinations, the
// keyboard command map and the live-captions font and colours (in their
// forms).
bool isWrittenBackAsRead(const Key& k) {
    if (k.key == QLatin1String("fullKeyboardAccessCommandMap")) return true;
    static const QStringList keys{"hoverTextEnabled",
                                  "hoverTypingEnabled",
                                  "hoverColorEnabled",
                                  "AccessibilityReaderHotkeys",
                                  "ZoomHotkeys",
                                  "systemTranscriptionTranscriptionViewFont",
                                  "systemTranscriptionTranscriptionViewCustomFontColor",
                                  "systemTranscriptionTranscriptionViewCustomBackgroundColor"};
    return k.domain == QLatin1String("com.orvelle.brivel") && keys.contains(k.key);
}

// Texts a page shows or gives assistive technology that carry a raw
// number: a long run of digits, or a spelled-out infinity or not-a-number.
QStringList rawNumbersShown(QWidget* page) {
    static const QRegularExpression raw(QStringLiteral("\\d{13,}|\\b(nan|inf|infinity)\\b|e\\+\\d{2,}"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    const auto check = [&](const QString& text, const QWidget* w) {
        if (raw.match(text).hasMatch()) found << QStringLiteral("%1 \"%2\"").arg(w->metaObject()->className(), text.left(80));
    };
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) check(label->text(), w);
        if (auto* field = qobject_cast<QLineEdit*>(w)) check(field->text(), w);
        if (auto* button = qobject_cast<QAbstractButton*>(w)) check(button->text(), w);
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w)) {
            if (QAccessibleValueInterface* value = iface->valueInterface()) check(value->currentValue().toString(), w);
            check(iface->text(QAccessible::Value), w);
        }
    }
    return found;
}

struct Hostile {
    const char* name;
    QVariant value;
};

const std::vector<Hostile>& hostileValues() {
    static const std::vector<Hostile> values{
        {"1e300", QVariant(1e300)},
        {"-1e300", QVariant(-1e300)},
        {"NaN", QVariant(std::numeric_limits<double>::quiet_NaN())},
        {"infinity", QVariant(std::numeric_limits<double>::infinity())},
        {"2^63-1", QVariant::fromValue<qlonglong>(std::numeric_limits<qlonglong>::max())},
        {"-5", QVariant::fromValue<qlonglong>(-5)},
        {"text", QVariant(QStringLiteral("not a number"))},
    };
    return values;
}

class StoredNumbersOfEveryPageTest : public ::testing::TestWithParam<BVPPanel> {};

TEST_P(StoredNumbersOfEveryPageTest, ValuesNoControlHoldsShowWithinItAndStayAsStoredOrAreStoredWithinIt) {
    const BVPPanel panel = GetParam();
    AccessibilityAuditDetail::StoreAccessRecorder accesses;
    // The hostile value the subject being made is to find in every key it
    // reads; what is asked before its own making is not its own.
    const Hostile* storing = nullptr;
    std::set<Key> keys, pageKeys;
    const auto store = [&storing, &keys] {
        if (!storing) return;
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        for (const Key& k : keys)
            if (!isDebugSwitch(k)) store.setValue(k.domain, k.key, storing->value, k.scope);
    };
    for (const SweptCase& swept : everyPageAndSheet(store, [&accesses] { accesses.take(); })) {
        if (swept.panel != panel) continue;
        SCOPED_TRACE(swept.name.toStdString());
        // The keys it reads, made with every gate open: a sheet's, and its
        // page's, which it may show as the page read them.
        storing = nullptr;
        keys = swept.isSheet() ? pageKeys : std::set<Key>{};
        {
            const AuditSubject subject = swept.make({});
            if (!subject.root) continue;
            for (const Access& a : accesses.take())
                if (a.kind == Access::Kind::Read && !a.key.isEmpty()) keys.insert({a.domain, a.key, a.scope});
        }
        if (!swept.isSheet()) pageKeys = keys;
        deliverPostedEvents();
        for (const Hostile& hostile : hostileValues()) {
            SCOPED_TRACE(hostile.name);
            storing = &hostile;
            const AuditSubject subject = swept.make({});
            if (!subject.root) continue;
            for (const QString& shown : rawNumbersShown(subject.root)) ADD_FAILURE() << "shows " << shown.toStdString();
            Platform::PreferenceStore& store = Platform::Services::current().preferences();
            for (const Access& a : accesses.take()) {
                const Key k{a.domain, a.key, a.scope};
                if (a.kind != Access::Kind::Written || !keys.count(k) || isStoredAsAnswered(k)) continue;
                const QVariant now = store.storedValue(k.domain, k.key, k.scope);
                if (isReplacedWhenUnusable(k) || isWrittenBackAsRead(k)) {
                    if (now == hostile.value) ADD_FAILURE() << "wrote back " << a.key.toStdString();
                } else if (!isStoredWithinRangeOnReading(k)) {
                    ADD_FAILURE() << "wrote back " << a.domain.toStdString() << " " << a.key.toStdString();
                } else if (!std::isfinite(now.toDouble()) || std::abs(now.toDouble()) > 1000) {
                    ADD_FAILURE() << "stored " << a.key.toStdString() << " as " << now.toString().toStdString();
                }
            }
        }
        storing = nullptr;
        deliverPostedEvents();
    }
    EXPECT_TRUE(everySweptCaseOpened());
}

std::string panelName(const ::testing::TestParamInfo<BVPPanel>& info) {
    std::string name = info.param.rawValue().toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryPage, StoredNumbersOfEveryPageTest, ::testing::ValuesIn(BVPPanel::allCases()), panelName);

} // namespace
