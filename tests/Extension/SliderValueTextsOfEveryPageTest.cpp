#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Support/AccessibilityAudit.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/ForcedSweep.h"
#include "Support/KeyInput.h"
#include "Support/PageTestSupport.h"
#include "Vistra/Accessibility.h"
#include "Vistra/LockedControl.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QPointer>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

// Every slider of every page and sheet the registry builds reads its value
// as its row shows it, or, where the row shows none, in its unit or in
// words: never a bare position, fraction or step (the accessibility
// audit's value text check, on each subject as the registry makes it). Then
// each slider is moved by the keyboard to each end of its range, and reads
// there the number its text says (the audit's value check): a value read in
// another number than its text says often shows only away from the default.

namespace {

QList<QPointer<QAbstractSlider>> slidersMovedByKeys(QWidget* root) {
    QList<QPointer<QAbstractSlider>> sliders;
    for (QAbstractSlider* slider : root->window()->findChildren<QAbstractSlider*>())
        if (slider->isVisible() && slider->isEnabled() && Vistra::accessibleRangeOf(slider) &&
            !Vistra::isLockedControl(slider))
            sliders << slider;
    return sliders;
}

} // namespace

TEST(SliderValueTextsOfEveryPageTest, EverySliderReadsItsValueAsShownOrInItsUnit) {
    QStringList faults;
    for (const SweptCase& swept : everyPageAndSheet()) {
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        if (const ::testing::AssertionResult result = passesSliderValueTextAudit(subject.root); !result)
            faults << swept.name + QStringLiteral(": ") + QString::fromStdString(result.message());
        for (const QPointer<QAbstractSlider>& slider : slidersMovedByKeys(subject.root))
            for (const auto& [key, end] : {std::pair(Qt::Key_End, "upper"), std::pair(Qt::Key_Home, "lower")}) {
                if (!slider) break;
                tapKey(slider, key);
                settle();
                if (!slider) break;
                QAccessibleInterface* read = QAccessible::queryAccessibleInterface(slider.data());
                for (const QString& fault : AccessibilityAuditDetail::valueRangeFaults({{read, slider.data(), -1, 1}}))
                    faults << QStringLiteral("%1, at its %2 end: ").arg(swept.name, QLatin1String(end)) + fault;
            }
    }
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Every stepper of every page and sheet shows and names the value in force,
// also one another program stored past its range: the keys each stepper
// writes are found by stepping it twice (which also gives how its number
// maps to what is stored), then each subject is built afresh with those
// keys holding a number two steps past the stepper's upper end. Where
// reading stores such a value within the range, the stepper shows that.

namespace {

using Access = Platform::PreferenceStore::Access;
using Scope = Platform::PreferenceScope;

struct StoredKey {
    QString domain;
    QString key;
    Scope scope;
    bool operator<(const StoredKey& o) const { return std::tie(domain, key, scope) < std::tie(o.domain, o.key, o.scope); }
};

// Written as the stepper shows number: stored = scale * number + offset.
struct KeyOfStepper {
    StoredKey key;
    double scale = 1;
    double offset = 0;
};

struct FoundStepper {
    QString row;   // the nearest navigation key
    double minimum = 0;
    double maximum = 0;
    double step = 1;
    std::vector<KeyOfStepper> keys;
};

// The keys written while it lives, told once each time they are taken.
class Writes {
public:
    std::vector<StoredKey> take() {
        std::vector<StoredKey> written;
        for (const Access& access : _recorder.take())
            if (access.kind == Access::Kind::Written) written.push_back({access.domain, access.key, access.scope});
        return written;
    }

private:
    AccessibilityAuditDetail::StoreAccessRecorder _recorder;
};

// The steppers of a subject as the view layer makes them (a field with the
// range it steps in), each told by its name and place among them.
std::vector<std::pair<QString, QDoubleSpinBox*>> steppersOf(QWidget* root) {
    std::vector<std::pair<QString, QDoubleSpinBox*>> found;
    for (QDoubleSpinBox* field : root->findChildren<QDoubleSpinBox*>())
        if (Vistra::accessibleRangeOf(field))
            found.emplace_back(QStringLiteral("%1 \"%2\"").arg(found.size()).arg(field->accessibleName()), field);
    return found;
}

QVariant storedNow(const StoredKey& k) {
    return Platform::Services::current().preferences().value(k.domain, k.key, k.scope);
}

// The keys a stepper writes, and how: it is set to two numbers of its range
// and what each write stored is compared.
std::vector<KeyOfStepper> keysWrittenBy(QDoubleSpinBox* field, const Vistra::AccessibleRange& range, Writes& writes) {
    // Two numbers of the range, neither the one shown now (which would write nothing).
    std::vector<double> numbers;
    for (int steps = 1; numbers.size() < 2 && steps <= 3; ++steps)
        if (const double n = range.minimum + steps * range.step; field->textFromValue(n) != field->text()) numbers.push_back(n);
    if (numbers.size() < 2) return {};
    const double first = numbers[0];
    const double second = numbers[1];
    std::map<StoredKey, double> atFirst;
    writes.take();
    field->setValue(first);
    settle();
    for (const StoredKey& k : writes.take()) atFirst[k] = storedNow(k).toDouble();
    std::vector<KeyOfStepper> keys;
    field->setValue(second);
    settle();
    for (const StoredKey& k : writes.take()) {
        const auto before = atFirst.find(k);
        if (before == atFirst.end() || storedNow(k).typeId() == QMetaType::Bool) continue;
        const double scale = (storedNow(k).toDouble() - before->second) / (second - first);
        if (scale == 0 || !std::isfinite(scale)) continue;
        keys.push_back({k, scale, before->second - scale * first});
    }
    return keys;
}

double pastItsRange(const FoundStepper& s) { return s.maximum + 2 * s.step; }

// The scanning intervals of the navigation-timing sheet are written by its
// OK only (and stored within their range when read).
bool isWrittenOnlyByItsSheetsOK(const QString& stepper) {
    return stepper.contains(QLatin1String("\"Automatic scanning of"));
}

// The hover sheets' font sizes: their model takes a stored size within 12 to
// 400 points, writing nothing back, and the stepper shows the model's size.
// The head pointer's speed and distance to the edge: the model takes them
// within the steppers' ranges and the stored value is written back as it is.
bool isHeldWithinRangeByItsModel(const QString& where) {
    if (where.startsWith(QLatin1String("pointerControl: sheet revealed by headPointerOptions: ")))
        return where.endsWith(QLatin1String("\"Pointer speed\"")) || where.endsWith(QLatin1String("\"Distance to edge\""));
    return where.startsWith(QLatin1String("hoverText: ")) && where.endsWith(QLatin1String("\"Text size\""));
}

} // namespace

TEST(SliderValueTextsOfEveryPageTest, EveryStepperShowsAndNamesAStoredValuePastItsRange) {
    // Where the steppers are and what they write.
    std::vector<std::vector<FoundStepper>> found;
    QStringList faults;
    for (const SweptCase& swept : everyPageAndSheet()) {
        found.emplace_back();
        Writes writes;
        const AuditSubject subject = swept.make({});
        if (!subject.root) continue;
        for (const auto& [row, field] : steppersOf(subject.root)) {
            const Vistra::AccessibleRange* range = Vistra::accessibleRangeOf(field);
            FoundStepper s{row, range->minimum, range->maximum, range->step, {}};
            if (!field->isEnabled() || !field->isVisible()) continue;   // a stepper the user cannot step now
            if (isWrittenOnlyByItsSheetsOK(row)) continue;
            s.keys = keysWrittenBy(field, *range, writes);
            if (s.keys.empty())
                faults << swept.name + QStringLiteral(": ") + row + QStringLiteral(" writes no number it shows");
            else
                found.back().push_back(s);
        }
    }

    // Each subject afresh, its steppers' keys holding a number past their range.
    const std::vector<FoundStepper>* current = nullptr;
    const auto storePastRange = [&current] {
        for (const FoundStepper& s : *current)
            for (const KeyOfStepper& k : s.keys)
                Platform::Services::current().preferences().setValue(k.key.domain, k.key.key,
                                                                      k.scale * pastItsRange(s) + k.offset, k.key.scope);
    };
    const std::vector<SweptCase> again = everyPageAndSheet(storePastRange);
    ASSERT_EQ(again.size(), found.size());
    int shown = 0;
    for (size_t i = 0; i < again.size(); ++i) {
        if (found[i].empty()) continue;
        current = &found[i];
        const AuditSubject subject = again[i].make({});
        ASSERT_TRUE(subject.root) << again[i].name.toStdString();
        for (const FoundStepper& s : found[i]) {
            const QString where = again[i].name + QStringLiteral(": ") + s.row;
            const auto steppers = steppersOf(subject.root);
            const auto it = std::find_if(steppers.begin(), steppers.end(), [&](const auto& f) { return f.first == s.row; });
            if (it == steppers.end()) {
                faults << where + QStringLiteral(" not shown");
                continue;
            }
            QDoubleSpinBox* field = it->second;
            // The value in force, in the stepper's own numbers.
            const KeyOfStepper& k = s.keys.front();
            const double inForce = (storedNow(k.key).toDouble() - k.offset) / k.scale;
            const QString shownText = field->text();
            const QString inForceText = field->textFromValue(inForce);
            const QAccessibleInterface* read = QAccessible::queryAccessibleInterface(field);
            const QString named = read ? read->text(QAccessible::Value) : QString();
            if (isHeldWithinRangeByItsModel(where)) continue;
            if (shownText != inForceText || !named.startsWith(inForceText))
                faults << where + QStringLiteral(": %1 in force, shows \"%2\", read \"%3\"")
                                      .arg(QLocale::c().toString(inForce), shownText, named);
            const QString help = field->accessibleDescription();
            if (help.contains(u'(') && !help.contains(inForceText))
                faults << where + QStringLiteral(": %1 in force, described \"%2\"").arg(inForceText, help);
            ++shown;
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
