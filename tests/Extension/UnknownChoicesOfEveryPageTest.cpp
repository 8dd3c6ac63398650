#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Platform/Support/BVSystemTranscription.h"
#include "Support/EveryPageAndSheet.h"
#include "Support/PageTestSupport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

// A stored choice no option holds (a font that is not installed, a language
// no list offers, a mode number no version wrote) shows as the default or as
// itself, never as an empty picker (but for the few pickers named below,
// which show no option chosen for it). Every key a page or sheet of the
// registry reads is stored as such a text, then as such a number, and every
// pop-up and choice group it shows must show a choice.

namespace {

using Access = Platform::PreferenceStore::Access;

struct ReadKey {
    QString domain;
    QString key;
    Platform::PreferenceScope scope;
    bool operator<(const ReadKey& o) const { return std::tie(domain, key, scope) < std::tie(o.domain, o.key, o.scope); }
};

// The debug switch opens every gate; it keeps its value.
bool isGateSwitch(const ReadKey& k) { return k.key == QLatin1String("ShowAllPrefPaneUIForDebugging"); }

QString describePicker(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + w->accessibleName() + u'"';
}

// The pickers (by navigation key) that show no option chosen for a stored
// value none of their options holds, rather than the value itself.
const QStringList kShowNoChoiceForUnknown = {
    // No filter type is chosen until the user picks one: type 0 selects none.
    QStringLiteral("AX_DISPLAY_FILTER_TYPE"),
    // A swipe duration the headphones report that is none of the presets.
    QStringLiteral("AX_HEADPHONE_VOLUME_SWIPE_DURATION"),
    // An overlay type outside the four the recogniser knows.
    QStringLiteral("AX_VOICE_CONTROL_OVERLAY"),
    // An appearance, cursor size or scan-cycle count no option carries is
    // shown as none and left as stored, never corrected.
    QStringLiteral("AX_SWITCH_CONTROL_APPEARANCE_TYPE"),
    QStringLiteral("AX_SWITCH_CURSOR_SIZE"),
    QStringLiteral("AX_SWITCH_SCAN_CYCLE"),
    // The caption style editor's pickers are bound to the style as stored:
    // another writer's colour, an opacity between the three, no edge, a
    // face this machine lacks (or none) show no option chosen.
    QStringLiteral("AX_CAPTIONING_BACKGROUND_COLOR"),
    QStringLiteral("AX_CAPTIONING_BACKGROUND_OPACITY"),
    QStringLiteral("AX_CAPTIONING_TEXT_COLOR"),
    QStringLiteral("AX_CAPTIONING_TEXT_OPACITY"),
    QStringLiteral("AX_CAPTIONING_EDGE_STYLE"),
    QStringLiteral("AX_CAPTIONING_WINDOW_COLOR"),
    QStringLiteral("AX_CAPTIONING_WINDOW_OPACITY"),
    QStringLiteral("AX_CAPTIONING_FONT_DEFAULT"),
    QStringLiteral("AX_CAPTIONING_FONT_MONOSPACE_SERIF"),
    QStringLiteral("AX_CAPTIONING_FONT_PROPORTIONAL_SERIF"),
    QStringLiteral("AX_CAPTIONING_FONT_MONOSPACE"),
    QStringLiteral("AX_CAPTIONING_FONT_PROPORTIONAL"),
    QStringLiteral("AX_CAPTIONING_FONT_CASUAL"),
    QStringLiteral("AX_CAPTIONING_FONT_CURSIVE"),
    QStringLiteral("AX_CAPTIONING_FONT_SMALL_CAPITAL"),
};

// Pickers that show no choice, but those that are to for a value no option
// holds; those show it as the renderer does for such a value, nothing but
// the options, and say so.
QStringList emptyPickers(QWidget* root) {
    QStringList found;
    for (QComboBox* popUp : root->findChildren<QComboBox*>()) {
        if (!popUp->isVisible() || popUp->isEditable() || popUp->count() == 0) continue;
        const bool showsNone = popUp->currentIndex() < 0 || popUp->currentText().isEmpty();
        if (!kShowNoChoiceForUnknown.contains(popUp->objectName())) {
            if (showsNone) found << describePicker(popUp);
        } else if (showsNone && popUp->accessibleDescription() != QLatin1String("No option chosen")) {
            found << QStringLiteral("shows no option chosen without saying so: ") + describePicker(popUp);
        }
    }
    for (QButtonGroup* group : root->findChildren<QButtonGroup*>()) {
        const QList<QAbstractButton*> buttons = group->buttons();
        if (!group->exclusive() || buttons.isEmpty() || group->checkedButton()) continue;
        if (std::none_of(buttons.begin(), buttons.end(), [](QAbstractButton* b) { return b->isVisible(); })) continue;
        if (const QWidget* box = buttons.front()->parentWidget(); box && kShowNoChoiceForUnknown.contains(box->objectName()))
            continue;
        found << QStringLiteral("choices without a choice: ") + describePicker(buttons.front());
    }
    return found;
}

// What a pass stores before the subject is built, given the keys it read;
// a pass that applies to only some subjects names the key they read.
struct UnknownChoice {
    const char* name;
    std::function<void(const std::set<ReadKey>& keys)> store;
    std::optional<ReadKey> onlyWhereRead = std::nullopt;
};

// A caption style of the user's own, the active one, holding what none of
// the editor's options holds: another writer's colours, opacities between
// opaque, semi-transparent and transparent, no edge, a face this machine
// lacks.
void storeCaptionStyleNoOptionHolds(const std::set<ReadKey>&) {
    using Caption = BVCaptionAppearance;
    const std::optional<QString> id = Caption::createProfile(QString::fromLatin1(Caption::defaultProfileID));
    if (!id) return;
    Caption::setProfileName(*id, QStringLiteral("Odd"));
    Caption::setColor(*id, Caption::Layer::text, QColor(0x80, 0x80, 0x80));
    Caption::setColor(*id, Caption::Layer::background, QColor(0x20, 0x30, 0x40));
    Caption::setColor(*id, Caption::Layer::window, QColor(0xff, 0xff, 0xff, 0x80));
    Caption::setOpacity(*id, Caption::Layer::text, 0.3);
    Caption::setOpacity(*id, Caption::Layer::background, 0.75);
    Caption::setOpacity(*id, Caption::Layer::window, 0.01);
    Caption::setEdgeStyle(*id, 0);
    for (int style = 0; style < Caption::fontStyleCount; ++style) Caption::setFont(*id, style, QStringLiteral("NoSuchFace"));
    Caption::setActiveProfileID(*id);
}

// Every key the subject read stored as value.
std::function<void(const std::set<ReadKey>&)> everyKeyStoredAs(QVariant value) {
    return [value](const std::set<ReadKey>& keys) {
        Platform::PreferenceStore& store = Platform::Services::current().preferences();
        for (const ReadKey& k : keys)
            if (!isGateSwitch(k)) store.setValue(k.domain, k.key, value, k.scope);
    };
}

} // namespace

TEST(UnknownChoicesOfEveryPageTest, AStoredChoiceNoOptionHoldsShowsAsTheDefaultOrAsItself) {
    const UnknownChoice unknowns[] = {
        {"every key a text", everyKeyStoredAs(QStringLiteral("zz-QQ"))},
        {"every key a number", everyKeyStoredAs(QVariant::fromValue<qlonglong>(7301))},
        // A choice kept inside an entry of several values.
        {"the live-captions font a family this machine lacks",
         [](const std::set<ReadKey>&) {
             BVSystemTranscriptionTranscriptionViewSetFont({{QStringLiteral("fontName"), QStringLiteral("No Such Sans")}});
         }},
        {"a caption style no option of its editor holds", storeCaptionStyleNoOptionHolds,
         ReadKey{QString::fromLatin1(BVCaptionAppearance::domain), QString::fromLatin1(BVCaptionAppearance::profilesKey),
                 Platform::PreferenceScope::User}},
    };
    // What the subject being built is to store, set before each build.
    auto storing = std::make_shared<std::function<void()>>();
    QStringList faults;
    for (const SweptCase& swept : everyPageAndSheet([storing] {
             if (*storing) (*storing)();
         })) {
        std::set<ReadKey> keys;
        {
            *storing = {};
            AccessibilityAuditDetail::StoreAccessRecorder accesses;
            const AuditSubject subject = swept.make({});
            if (!subject.root) continue;
            for (const Access& a : accesses.take())
                if (a.kind == Access::Kind::Read && !a.key.isEmpty()) keys.insert({a.domain, a.key, a.scope});
            for (const QString& empty : emptyPickers(subject.root))
                faults << swept.name + QStringLiteral(", as first made: ") + empty;
        }
        for (const UnknownChoice& unknown : unknowns) {
            if (unknown.onlyWhereRead && !keys.count(*unknown.onlyWhereRead)) continue;
            *storing = [&keys, &unknown] { unknown.store(keys); };
            const AuditSubject subject = swept.make({});
            if (!subject.root) continue;
            for (const QString& empty : emptyPickers(subject.root))
                faults << swept.name + QStringLiteral(", ") + QLatin1String(unknown.name) + QStringLiteral(": ") + empty;
        }
    }
    *storing = {};
    EXPECT_TRUE(everySweptCaseOpened());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
