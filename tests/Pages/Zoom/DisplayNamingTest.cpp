/*
 * Checks how displays are named, described and ordered, from the choice among localized product
 * names to the numbers added when two displays share a name. The tests script a display list, wrap
 * ids from it in BVPHardwareDisplay objects, run the naming or sorting function and compare the
 * result. A wrapper is given just an id, so its display is put in the scripted list before the
 * wrapper is made. Sorting and disambiguation work in place: the outcome is read from the same
 * list that was passed in.
 */
#include "Pages/Zoom/BVPHardwareDisplay.h"
#include "ZoomDisplaysFixture.h"

#include <QThread>
#include <gtest/gtest.h>

using Platform::DisplayMode;
using Platform::DisplayProductNames;

namespace {

// The entries keep the order they are written in, because several cases turn on which matching key
// comes first or last. A container sorted by key would lose that.
DisplayProductNames names(std::initializer_list<std::pair<const char*, const char*>> entries) {
    DisplayProductNames result;
    for (const auto& [key, name] : entries) result.append({QString::fromUtf8(key), QString::fromUtf8(name)});
    return result;
}

BVPDisplayNameLocale locale(const char* language, const char* region, const char* preferred) {
    return {QString::fromUtf8(language), QString::fromUtf8(region), QString::fromUtf8(preferred)};
}

} // namespace

class DisplayNaming : public ZoomDisplaysTest {
protected:
    // One display with the given product names.
    void useNames(std::optional<DisplayProductNames> productNames) {
        // Id 7 is the one the base-name test asks for. setDisplays replaces the whole list, so
        // names from the previous case are gone.
        Display d = external(7, {0, 0, 1920, 1080});
        d.productNames = std::move(productNames);
        displays().setDisplays({d});
    }

    // Adds to the scripted list instead of replacing it, so repeated calls build up several
    // displays. Tests clear the list first, otherwise displays scripted earlier would stay beside
    // the new ones.
    std::shared_ptr<BVPHardwareDisplay> hardware(Display d) {
        // The id is copied out before d is moved into the list, since the wrapper below still
        // needs it.
        const Platform::DisplayID id = d.id;
        auto list = displays().displays();
        list.push_back(std::move(d));
        displays().setDisplays(list);
        return std::make_shared<BVPHardwareDisplay>(id);
    }
    static Display builtIn(Platform::DisplayID id, bool hiDPI, const char* name = "Panel") {
        Display d = external(id, {0, 0, 1440, 900}, QString::fromUtf8(name));
        d.status.builtIn = true;
        // A single mode, because the high-density rule accepts exactly one. At 220 dpi the scale
        // then decides: 2.0 passes, 1.0 does not.
        d.modes = {DisplayMode{1440, 900, hiDPI ? 2.0 : 1.0, 220, 220}};
        return d;
    }
    static Display beamLoft(Platform::DisplayID id, const char* name = nullptr) {
        Display d = external(id, {0, 0, 1920, 1080}, name ? QString::fromUtf8(name) : QString());
        d.status.wirelessStreaming = true;
        return d;
    }
    static QStringList shownNames(const BVPHardwareDisplayList& list) {
        QStringList result;
        for (const auto& d : list) result << d->disambiguatedName();
        return result;
    }
};

TEST_F(DisplayNaming, BaseNamePrefersLanguageAndRegionThenTheScan) {
    // The order of preference, traced: for de and DE, the keys de_AT, fr, de_CH hold neither de_DE
    // nor a bare de, so the last key starting with de wins and gives CH. With preferred language
    // en, the keys fr, en_GB, en give GB, because there the first match wins.
    const struct {
        const char* what;
        DisplayProductNames names;
        BVPDisplayNameLocale locale;
        std::optional<QString> expected;
    } cases[] = {
        {"exact language and region", names({{"en", "E"}, {"de_CH", "CH"}, {"de", "D"}}), locale("de", "CH", "de-CH"),
         QStringLiteral("CH")},
        {"no region: the bare language stops the scan", names({{"de_AT", "AT"}, {"de", "D"}, {"de_CH", "CH"}}),
         locale("de", "", "de"), QStringLiteral("D")},
        {"region matching neither key: the bare language", names({{"de_AT", "AT"}, {"de", "D"}, {"de_CH", "CH"}}),
         locale("de", "DE", "de-DE"), QStringLiteral("D")},
        {"the last key starting with the language", names({{"de_AT", "AT"}, {"fr", "F"}, {"de_CH", "CH"}}),
         locale("de", "DE", "de-DE"), QStringLiteral("CH")},
        {"the first key starting with the preferred language", names({{"fr", "F"}, {"en_GB", "GB"}, {"en", "E"}}),
         locale("ja", "JP", "en"), QStringLiteral("GB")},
        {"the language wins over an earlier preferred key", names({{"en", "E"}, {"de_AT", "AT"}}),
         locale("de", "DE", "en"), QStringLiteral("AT")},
        {"an empty language leaves only the preferred one", names({{"en", "E"}, {"fr_CA", "CA"}}),
         locale("", "", "fr"), QStringLiteral("CA")},
        {"only other languages: none", names({{"fr", "F"}, {"it", "I"}}), locale("de", "DE", "de-DE"), std::nullopt},
    };
    for (const auto& c : cases) {
        useNames(c.names);
        EXPECT_EQ(BVPBaseDisplayNameForDisplay(7, c.locale), c.expected) << c.what;
    }
    // A display without product names and an id that is not in the list (99, while just 7 is
    // scripted) both give no value, not an empty string.
    useNames(std::nullopt);
    EXPECT_EQ(BVPBaseDisplayNameForDisplay(7, locale("en", "US", "en-US")), std::nullopt);
    EXPECT_EQ(BVPBaseDisplayNameForDisplay(99, locale("en", "US", "en-US")), std::nullopt);
}

TEST_F(DisplayNaming, HardwareDisplayReadsItsFacts) {
    displays().setDisplays({});
    const auto panel = hardware(builtIn(4, true, "Internal"));
    EXPECT_TRUE(panel->isBuiltIn());
    EXPECT_TRUE(panel->isHiDPI());
    EXPECT_FALSE(panel->isBeamLoftDisplay());
    EXPECT_EQ(panel->displayID(), 4);
    EXPECT_EQ(panel->baseName(), QStringLiteral("Internal"));
    // Nothing has disambiguated this display yet, so the shown name is still the base name.
    EXPECT_EQ(panel->disambiguatedName(), QStringLiteral("Internal"));
    EXPECT_TRUE(panel->uuid().has_value());

    // A wireless display with neither name nor UUID: both have to come back as missing values that
    // callers can test for.
    Display noUuid = beamLoft(5);
    noUuid.uuid.reset();
    const auto receiver = hardware(noUuid);
    EXPECT_TRUE(receiver->isBeamLoftDisplay());
    EXPECT_FALSE(receiver->isBuiltIn());
    EXPECT_EQ(receiver->baseName(), std::nullopt);
    EXPECT_EQ(receiver->uuid(), std::nullopt);
}

TEST_F(DisplayNaming, HighDensityNeedsExactlyOneModeOfScaleTwoOrDenseEnough) {
    // Scale 2 passes even at 72 dpi. Below that the scale must exceed 1.1 and the density must be
    // high in both directions: 146 by 146 passes at scale 1.5, while 145 by 200 fails on its lower
    // side. The two-mode case fails although its first mode would pass alone.
    const struct {
        const char* what;
        std::vector<DisplayMode> modes;
        bool hiDPI;
    } cases[] = {
        {"scale 2 at any resolution", {{1440, 900, 2.0, 72, 72}}, true},
        {"scale 1.5 at 146 dpi both ways", {{1440, 900, 1.5, 146, 146}}, true},
        {"scale 1.5 but 145 dpi across", {{1440, 900, 1.5, 145, 200}}, false},
        {"scale 1.1 is not above 1.1", {{1440, 900, 1.1, 220, 220}}, false},
        {"two modes are not examined", {{1440, 900, 2.0, 220, 220}, {2880, 1800, 1.0, 220, 220}}, false},
        {"no modes", {}, false},
    };
    for (const auto& c : cases) {
        // hardware() appends, so without this reset display 3 would be listed once per earlier
        // case, with the earlier modes in front.
        displays().setDisplays({});
        Display d = external(3, {0, 0, 1440, 900});
        d.modes = c.modes;
        EXPECT_EQ(hardware(d)->isHiDPI(), c.hiDPI) << c.what;
    }
}

TEST_F(DisplayNaming, AnyDisplayIsOneSharedEntry) {
    const auto& any = BVPHardwareDisplay::anyDisplay();
    std::shared_ptr<BVPHardwareDisplay> fromOtherThread;
    // QThread::create leaves the thread object to the caller. wait() has to come before the
    // delete, and also before fromOtherThread is read, as it makes sure the other thread has
    // finished writing it.
    QThread* thread = QThread::create([&] { fromOtherThread = BVPHardwareDisplay::anyDisplay(); });
    thread->start();
    thread->wait();
    delete thread;
    // Identity matters, not just equal content: the controller's tests recognise the "any display"
    // choice by comparing this pointer.
    EXPECT_EQ(fromOtherThread.get(), any.get());
    // Id 0 is also what the settings hold when no single display is chosen for zoom.
    EXPECT_EQ(any->displayID(), 0);
    EXPECT_EQ(any->disambiguatedName(), QStringLiteral("Any Display"));
    EXPECT_FALSE(any->isBuiltIn());
    EXPECT_EQ(any->baseName(), std::nullopt);
    EXPECT_TRUE(any->uuid().has_value());
}

TEST_F(DisplayNaming, SortPutsBuiltInFirstAndWirelessLast) {
    displays().setDisplays({});
    Display a = external(11, {0, 0, 10, 10});
    a.uuid = QUuid(QStringLiteral("{bbbbbbbb-0000-0000-0000-000000000000}"));
    Display b = external(12, {0, 0, 10, 10});
    b.uuid = QUuid(QStringLiteral("{0aaaaaaa-0000-0000-0000-000000000000}"));
    // Braces evaluate from left to right, so the scripted list and the list to sort both start as
    // 10, 11, 13, 12. Built-in 13 moves to the front and wireless 10 to the end. Between them the
    // UUID decides: 0aaaaaaa sorts before bbbbbbbb, which puts 12 ahead of 11, against both id and
    // list order.
    BVPHardwareDisplayList list{hardware(beamLoft(10)), hardware(a), hardware(builtIn(13, false)), hardware(b)};
    BVPSortHardwareDisplays(list);
    std::vector<Platform::DisplayID> order;
    for (const auto& d : list) order.push_back(d->displayID());
    EXPECT_EQ(order, (std::vector<Platform::DisplayID>{13, 12, 11, 10}));

    // Displays without a UUID tie with the others and keep their places.
    displays().setDisplays({});
    Display none1 = external(21, {0, 0, 10, 10});
    none1.uuid.reset();
    Display none2 = external(22, {0, 0, 10, 10});
    none2.uuid.reset();
    BVPHardwareDisplayList ties{hardware(none1), hardware(none2)};
    BVPSortHardwareDisplays(ties);
    EXPECT_EQ(ties[0]->displayID(), 21);
    EXPECT_EQ(ties[1]->displayID(), 22);
}

TEST_F(DisplayNaming, SharedNamesAreNumberedInListOrder) {
    useTwoOfTheSameModel();
    BVPHardwareDisplayList list{std::make_shared<BVPHardwareDisplay>(1), std::make_shared<BVPHardwareDisplay>(2),
                                std::make_shared<BVPHardwareDisplay>(3)};
    // The two displays called Vanta 24 get (1) and (2) by their place in the list. Orrin 27 occurs
    // once and stays without a number.
    BVPDisambiguateDisplayNames(list, QString());
    EXPECT_EQ(shownNames(list),
              (QStringList{QStringLiteral("Vanta 24 (1)"), QStringLiteral("Vanta 24 (2)"), QStringLiteral("Orrin 27")}));

    displays().setDisplays({external(1, {0, 0, 10, 10}, QStringLiteral("Vanta 24")),
                            external(2, {10, 0, 10, 10}, QStringLiteral("Vanta 24")),
                            external(3, {20, 0, 10, 10}, QStringLiteral("Vanta 24"))});
    // New wrappers for the newly scripted displays, so no name given in the first half can carry
    // over.
    BVPHardwareDisplayList three{std::make_shared<BVPHardwareDisplay>(1), std::make_shared<BVPHardwareDisplay>(2),
                                 std::make_shared<BVPHardwareDisplay>(3)};
    BVPDisambiguateDisplayNames(three, QString());
    EXPECT_EQ(shownNames(three), (QStringList{QStringLiteral("Vanta 24 (1)"), QStringLiteral("Vanta 24 (2)"),
                                              QStringLiteral("Vanta 24 (3)")}));
}

TEST_F(DisplayNaming, BuiltInPanelsAreNamedByTheComputerKind) {
    // High density is decided first, then the start of the model name. A panel that matches
    // neither keeps its own name and joins the numbering: with "folvex" both displays are called
    // Panel and become Panel (1) and Panel (2). Once the built-in one is renamed, the external
    // Panel is alone and gets no number.
    const struct {
        const char* what;
        bool hiDPI;
        const char* model;
        QStringList expected;  // the panel, then an external display called "Panel"
    } cases[] = {
        {"high density, never numbered", true, "", {QStringLiteral("Built-in Finora Display"), QStringLiteral("Panel")}},
        {"a Folvex computer", false, "Folvex Pro 14", {QStringLiteral("Built-in Display"), QStringLiteral("Panel")}},
        {"a Tyvo computer", false, "Tyvo 24", {QStringLiteral("Tyvo Display"), QStringLiteral("Panel")}},
        {"prefixes are case-sensitive", false, "folvex", {QStringLiteral("Panel (1)"), QStringLiteral("Panel (2)")}},
        {"no model name", false, "", {QStringLiteral("Panel (1)"), QStringLiteral("Panel (2)")}},
    };
    for (const auto& c : cases) {
        displays().setDisplays({});
        BVPHardwareDisplayList list{hardware(builtIn(1, c.hiDPI, "Panel")),
                                    hardware(external(2, {0, 0, 10, 10}, QStringLiteral("Panel")))};
        BVPDisambiguateDisplayNames(list, QString::fromUtf8(c.model));
        EXPECT_EQ(shownNames(list), c.expected) << c.what;
    }
}

TEST_F(DisplayNaming, DisplaysWithoutANameGetAGenericOne) {
    displays().setDisplays({});
    // Generic names are given before the numbering, so they are numbered like real ones: the two
    // unnamed external displays share "Unknown Display" and get (1) and (2), while the single
    // wireless one stays plain.
    BVPHardwareDisplayList list{hardware(beamLoft(1)), hardware(external(2, {0, 0, 10, 10})),
                                hardware(external(3, {0, 0, 10, 10}))};
    BVPDisambiguateDisplayNames(list, QString());
    EXPECT_EQ(shownNames(list), (QStringList{QStringLiteral("BeamLoft Display"), QStringLiteral("Unknown Display (1)"),
                                             QStringLiteral("Unknown Display (2)")}));
}
