#include "ControlsFixture.h"

#include "Controls/BVPColorPicker.h"
#include "Controls/BVPColorPickerModel.h"
#include "Controls/BVPID.h"
#include "Pages/HoverText/HoverTextNavKeys.h"
#include "Platform/ColorPanel.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Vistra/Vistra.h"

#include <QComboBox>
#include <cerrno>

using namespace Vistra;
using Platform::ColorPanel;

namespace {
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kTeal(0, 128, 128);

// The page's setting: an optional colour, counting writes.
class Setting : public Platform::ObservableObject {
public:
    Platform::Published<std::optional<QColor>> color{this};
    Platform::Published<bool> shown{this, true};
    int writes = 0;
    Binding<std::optional<QColor>> binding() {
        return Binding<std::optional<QColor>>(this, [this] { return color.get(); },
                                              [this](const std::optional<QColor>& c) {
                                                  ++writes;
                                                  color = c;
                                              });
    }
};

class ColorPickerTest : public ControlsTest {
protected:
    std::unique_ptr<BVPColorPickerModel> makeModel(std::vector<NamedColor> colors = {{"Red", kRed}, {"Blue", kBlue}}) {
        return std::make_unique<BVPColorPickerModel>(QStringLiteral("Text colour"), std::move(colors), setting.binding());
    }
    ColorPanel& panel() { return services().colorPanel(); }
    Setting setting;
};
} // namespace

TEST_F(ColorPickerTest, IndicesFollowTheNamedColours) {
    auto empty = makeModel({});
    EXPECT_EQ(empty->indexDefault.get(), 0);
    EXPECT_EQ(empty->indexCustom.get(), 1);
    EXPECT_EQ(empty->indexChangeCustom.get(), 2);

    auto two = makeModel();
    ASSERT_EQ(two->namedColorOptions->size(), 2u);
    EXPECT_EQ(two->namedColorOptions->at(0).index, 1);
    EXPECT_EQ(two->namedColorOptions->at(1).name, "Blue");
    EXPECT_EQ(two->namedColorOptions->at(1).index, 2);
    EXPECT_EQ(two->indexCustom.get(), 3);
    EXPECT_EQ(two->indexChangeCustom.get(), 4);
}

TEST_F(ColorPickerTest, InitialSelectionComesFromTheBoundColourWithoutWritingIt) {
    struct Case {
        const char* name;
        std::optional<QColor> bound;
        int selected;
        std::optional<QColor> custom;
    };
    for (const auto& c : {Case{"none", std::nullopt, 0, std::nullopt}, Case{"named", kBlue, 2, std::nullopt},
                          Case{"twice named: the first", kRed, 1, std::nullopt}, Case{"unnamed", kTeal, 4, kTeal}}) {
        SCOPED_TRACE(c.name);
        setting.color = c.bound;
        setting.writes = 0;
        auto model = makeModel({{"Red", kRed}, {"Blue", kBlue}, {"Also red", kRed}});
        EXPECT_EQ(model->selectedIndex.get(), c.selected);
        EXPECT_EQ(model->customColor.get(), c.custom);
        EXPECT_FALSE(model->updatingProgrammatically());
        EXPECT_EQ(setting.writes, 0);
    }
}

TEST_F(ColorPickerTest, ChoosingAnEntryWritesItsColour) {
    auto model = makeModel();
    model->selectedIndex = 2;
    EXPECT_EQ(setting.color.get(), kBlue);
    model->selectedIndex = 0;
    EXPECT_EQ(setting.color.get(), std::nullopt);
    model->selectedIndex = 3;   // Custom without a custom colour writes none
    EXPECT_EQ(setting.color.get(), std::nullopt);
    EXPECT_EQ(setting.writes, 3);
    EXPECT_FALSE(panel().isVisible());
}

// Change custom chooses Custom and writes the custom colour before the panel
// opens on it, so the picker never shows Custom over another stored colour.
TEST_F(ColorPickerTest, ChangeCustomWritesTheCustomColourAndOpensThePanelOnIt) {
    struct Case {
        const char* name;
        std::optional<QColor> bound;
        int chosenFirst;        // -1: none
        QColor custom;          // the custom colour: written, and shown in the panel
    };
    for (const auto& c : {Case{"no colour at all: white", std::nullopt, -1, QColor(Qt::white)},
                          Case{"a named colour bound, no custom one: the bound colour", kRed, -1, kRed},
                          Case{"a custom colour, a named one chosen since: the custom colour", kTeal, 2, kTeal}}) {
        SCOPED_TRACE(c.name);
        setting.color = c.bound;
        auto model = makeModel();
        if (c.chosenFirst >= 0) model->selectedIndex = c.chosenFirst;
        const int shown = model->selectedIndex.get();
        const std::optional<QColor> stored = setting.color.get();
        const std::optional<QColor> custom = model->customColor.get();
        setting.writes = 0;

        model->selectedIndex = model->indexChangeCustom.get();
        EXPECT_EQ(model->selectedIndex.get(), model->indexCustom.get());
        EXPECT_EQ(model->customColor.get(), c.custom);
        EXPECT_EQ(setting.color.get(), std::optional<QColor>(c.custom));
        EXPECT_EQ(setting.writes, 1);
        EXPECT_FALSE(model->updatingProgrammatically());
        EXPECT_TRUE(panel().isVisible());
        EXPECT_EQ(panel().color(), c.custom);
        EXPECT_EQ(panel().title(), "Text colour");
        EXPECT_FALSE(panel().isContinuous());
        EXPECT_EQ(panel().delegate(), model.get());

        // Escape in the panel straight away puts back what held before.
        panel().cancel();
        EXPECT_FALSE(panel().isVisible());
        EXPECT_EQ(model->selectedIndex.get(), shown);
        EXPECT_EQ(model->customColor.get(), custom);
        EXPECT_EQ(setting.color.get(), stored);

        // A commit of the colour the panel opened on writes nothing more.
        model->selectedIndex = model->indexChangeCustom.get();
        setting.writes = 0;
        panel().commitColor(c.custom);
        EXPECT_EQ(setting.color.get(), std::optional<QColor>(c.custom));
        EXPECT_EQ(setting.writes, 0);
        panel().close();
    }
}

TEST_F(ColorPickerTest, ACommittedColourIsWrittenOnlyWhileCustomIsChosen) {
    auto model = makeModel();
    model->selectedIndex = model->indexChangeCustom.get();
    setting.writes = 0;
    panel().commitColor(kTeal);
    EXPECT_EQ(model->customColor.get(), kTeal);
    EXPECT_EQ(model->selectedIndex.get(), model->indexCustom.get());
    EXPECT_EQ(setting.color.get(), kTeal);
    EXPECT_EQ(setting.writes, 1);
    panel().commitColor(kTeal);   // the same colour again changes nothing
    EXPECT_EQ(setting.writes, 1);
    panel().cancel();             // nor does a Cancel after a commit
    EXPECT_EQ(setting.color.get(), kTeal);

    // Committed while a named colour is chosen: only the custom colour changes.
    model->selectedIndex = 1;
    setting.writes = 0;
    panel().commitColor(kBlue);
    EXPECT_EQ(model->customColor.get(), kBlue);
    EXPECT_EQ(model->selectedIndex.get(), 1);
    EXPECT_EQ(setting.color.get(), kRed);
    EXPECT_EQ(setting.writes, 0);

    // A choice made while the panel is open stays when the panel is cancelled.
    model->selectedIndex = model->indexChangeCustom.get();
    EXPECT_EQ(setting.color.get(), kBlue);
    model->selectedIndex = 2;
    panel().cancel();
    EXPECT_EQ(model->selectedIndex.get(), 2);
    EXPECT_EQ(model->customColor.get(), kBlue);
    EXPECT_EQ(setting.color.get(), kBlue);
}

// A choice the store refuses is not shown as chosen: the picker goes back to
// the colour in force once the page has read it again (here on a later turn,
// as a controller that reads when the write is over). A colour changed
// elsewhere afterwards does not move it.
TEST_F(ColorPickerTest, AChoiceTheStoreRefusesShowsTheColourInForceAgain) {
    const QString domain = QStringLiteral("com.orvelle.brivel.colorPickerTest");
    Setting stored;   // what the page shows, read back from the store a turn after each write
    const Binding<std::optional<QColor>> written(
        &stored, [&stored] { return stored.color.get(); },
        [&](const std::optional<QColor>& c) {
            stored.color = c;
            services().preferences().setValue(domain, QStringLiteral("color"), c ? c->name() : QString());
            Platform::Scheduler::main().post([&] {
                const QString name = services().preferences().value(domain, QStringLiteral("color")).toString();
                stored.color = name.isEmpty() ? std::nullopt : std::optional(QColor(name));
            });
        });
    BVPColorPickerModel model(QStringLiteral("Text colour"), {{"Red", kRed}, {"Blue", kBlue}}, written);
    services().preferences().setWriteErrorForTesting([](const QString&) { return ENOSPC; });
    model.selectedIndex = 2;
    settle();
    EXPECT_EQ(stored.color.get(), std::nullopt);
    EXPECT_EQ(model.selectedIndex.get(), model.indexDefault.get());
    model.selectedIndex = model.indexChangeCustom.get();   // writes white, refused the same way
    settle();
    EXPECT_EQ(model.selectedIndex.get(), model.indexDefault.get());
    EXPECT_TRUE(panel().isVisible());
    panel().commitColor(kTeal);   // a colour committed in the panel, refused the same way
    settle();
    EXPECT_EQ(model.selectedIndex.get(), model.indexDefault.get());

    services().preferences().setWriteErrorForTesting({});
    stored.color = kRed;   // elsewhere
    settle();
    EXPECT_EQ(model.selectedIndex.get(), model.indexDefault.get());
    model.selectedIndex = 2;
    settle();
    EXPECT_EQ(stored.color.get(), kBlue);
    EXPECT_EQ(model.selectedIndex.get(), 2);
}

TEST_F(ColorPickerTest, ThePanelIsClosedOnlyByThePickerThatOwnsIt) {
    auto first = makeModel();
    auto second = makeModel();
    first->openColorPanel();
    second->openColorPanel();
    first->closeColorPanel();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().title(), "Text colour");

    second->closeColorPanel();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(panel().title(), "Colors");
    EXPECT_EQ(panel().target(), nullptr);
    EXPECT_FALSE(panel().hasAction());
}

TEST_F(ColorPickerTest, AModelThatGoesLeavesNoActionBehind) {
    auto model = makeModel();
    model->openColorPanel();
    model.reset();
    EXPECT_FALSE(panel().isVisible());
    panel().commitColor(kTeal);
    EXPECT_EQ(setting.writes, 0);
}

TEST_F(ColorPickerTest, PickerShowsItsEntriesAndKeepsItsModelAcrossRebuilds) {
    host([&] {
        return Form{Section{BVPID(BVPColorPicker("hoverText.textColor", {{"Red", kRed}, {"Blue", kBlue}}, setting.binding()),
                                  HoverTextNavKeys::AX_HOVER_TEXT_FG_COLOR)
                                .absent(!setting.shown)}};
    }, {&setting});
    auto row = inspect().row("AX_HOVER_TEXT_FG_COLOR");
    ASSERT_TRUE(row.exists());
    EXPECT_EQ(row.options(), QStringList({"Default", "Red", "Blue", "Custom", "Change Custom Color…"}));
    auto* combo = row.widget()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->itemData(1, kPickerItemIdentifierRole).toString(), "AX_COLOR_1");
    EXPECT_EQ(combo->itemData(2, kPickerItemIdentifierRole).toString(), "AX_COLOR_2");
    EXPECT_FALSE(combo->itemIcon(1).isNull());
    EXPECT_EQ(combo->itemData(3, kPickerItemIdentifierRole).toString(), "AX_CUSTOM_COLOR");
    EXPECT_TRUE(combo->itemIcon(3).isNull());
    EXPECT_FALSE(row.set(3));   // Custom is disabled until there is a custom colour
    EXPECT_EQ(combo->itemData(5, kPickerItemIdentifierRole).toString(), "AX_CHOOSE_CUSTOM_COLOR");

    ASSERT_TRUE(row.set(2));
    EXPECT_EQ(setting.color.get(), kBlue);
    ASSERT_TRUE(row.set(4));
    settle();
    EXPECT_EQ(row.value(), QVariant(3));   // Change custom chooses Custom, on the bound colour
    EXPECT_EQ(setting.color.get(), kBlue);
    EXPECT_TRUE(panel().isVisible());
    panel().commitColor(kTeal);
    settle();
    EXPECT_EQ(setting.color.get(), kTeal);
    EXPECT_EQ(row.value(), QVariant(3));
    EXPECT_EQ(combo->currentText(), "Custom");
    EXPECT_FALSE(combo->itemIcon(3).isNull());

    setting.color = kRed;   // a change made elsewhere (another window) shows, the custom colour kept
    settle();
    EXPECT_EQ(row.value(), QVariant(1));
    EXPECT_FALSE(combo->itemIcon(3).isNull());

    setting.shown = false;   // the picker goes: its panel closes
    settle();
    EXPECT_FALSE(panel().isVisible());
}

TEST_F(ColorPickerTest, EmptyListOffersDefaultADisabledCustomAndChangeCustom) {
    host([&] {
        return Form{Section{BVPID(BVPColorPicker("hoverText.textColor", {}, setting.binding()),
                                  HoverTextNavKeys::AX_HOVER_TEXT_BG_COLOR)}};
    }, {&setting});
    auto row = inspect().row("AX_HOVER_TEXT_BG_COLOR");
    EXPECT_EQ(row.options(), QStringList({"Default", "Custom", "Change Custom Color…"}));
    EXPECT_FALSE(row.set(1));
    EXPECT_TRUE(row.set(2));
    settle();
    EXPECT_EQ(setting.color.get(), QColor(Qt::white));   // written as the panel opens on it
    EXPECT_EQ(row.value(), QVariant(1));
    EXPECT_EQ(panel().color(), QColor(Qt::white));
    panel().cancel();   // Escape puts back what was stored
    settle();
    EXPECT_EQ(setting.color.get(), std::nullopt);
    EXPECT_EQ(setting.writes, 2);
    EXPECT_EQ(row.value(), QVariant(0));
    EXPECT_FALSE(row.set(1));   // no custom colour again
    EXPECT_TRUE(row.set(2));
    panel().commitColor(kTeal);
    settle();
    EXPECT_EQ(setting.color.get(), kTeal);
    EXPECT_EQ(row.value(), QVariant(1));
}
