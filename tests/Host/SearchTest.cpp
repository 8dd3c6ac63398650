#include "Extension/BrivelPrefSearchGates.h"
#include "Extension/BrivelPrefSettings.h"
#include "Support/KeyInput.h"
#include "Framework/Host/SettingsHostProtocol.h"
#include "Framework/NavigationModel.h"
#include "Host/Lib/HostApplication.h"
#include "Host/Lib/NoticeBar.h"
#include "Host/Lib/SearchResults.h"
#include "Host/Lib/SettingsSearch.h"
#include "Host/Lib/SettingsWindow.h"
#include "Framework/PageGates.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/Support/BVColorFilters.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"
#include "Vistra/Vistra.h"

#include <QAccessible>
#include <QScreen>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <algorithm>

using Host::SearchEntry;
using Host::SettingsSearch;

namespace {

// Records the keys the host asks the pane to reveal.
struct RevealRecorder : SettingsProtocol {
    std::shared_ptr<SettingsHostProtocol> host;
    QStringList revealed;
    int selected = 0;
    std::shared_ptr<SettingsHostProtocol> settingsHost() const override { return host; }
    void setSettingsHost(std::shared_ptr<SettingsHostProtocol> h) override { host = std::move(h); }
    void willSelect(const std::function<void()>& completion) override {
        ++selected;
        completion();
    }
    void didUnselect() override {}
    void revealElementForKey(const QString& key) override { revealed << key; }
};

QStringList keysOf(const std::vector<SearchEntry>& entries) {
    QStringList keys;
    for (const SearchEntry& e : entries) keys << e.key;
    return keys;
}

class HostSearchTest : public ServicesTest {
protected:
    NavigationModel navigation;
    RevealRecorder recorder;

    std::unique_ptr<Host::HostApplication> makeHost() {
        auto host = std::make_unique<Host::HostApplication>(recorder, navigation, [] {
            return Vistra::View(Vistra::Text(Vistra::verbatim(QStringLiteral("Root"))));
        });
        host->show();
        scheduler().runUntilIdle();
        return host;
    }
};

} // namespace

// Words of titles and keys find pages and settings; letter case and accents
// do not count; the query that is a key puts that key first.
TEST_F(HostSearchTest, WordsOfTitlesAndKeysFindPagesAndSettings) {
    const SettingsSearch search = SettingsSearch::build();
    struct Case {
        const char* query;
        QStringList firstKeys;   // the best matches, in order
        QStringList alsoKeys;    // somewhere in the list
    } cases[] = {
        {"Hover Text", {"hoverText", "AX_HOVER_TEXT_ENABLE"}, {"AX_HOVER_TEXT_FONT_SIZE"}},
        {"hover", {"hoverText"}, {"AX_HOVER_TYPING_ENABLE", "AX_HOVER_COLOR_ENABLE"}},
        {"contrast", {}, {"AX_INCREASE_CONTRAST", "AX_ENHANCE_CONTRAST"}},
        {"text size", {}, {"AX_HOVER_TEXT_FONT_SIZE", "AX_HOVER_TYPING_FONT_SIZE"}},
        {"  ax_reduce_TRANSPARENCY ", {"AX_REDUCE_TRANSPARENCY"}, {}},
        {"ZOÓM", {"zoom"}, {"AX_ZOOM_SMOOTH"}},
        {"inv col", {}, {"AX_INVERT_COLOR"}},   // beginnings of words
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const QStringList keys = keysOf(search.matches(QString::fromUtf8(c.query)));
        ASSERT_GE(keys.size(), c.firstKeys.size()) << keys.join(' ').toStdString();
        EXPECT_EQ(keys.mid(0, c.firstKeys.size()), c.firstKeys) << keys.join(' ').toStdString();
        for (const QString& key : c.alsoKeys) EXPECT_TRUE(keys.contains(key)) << key.toStdString();
    }
    for (const char* nothing : {"xyzzy", "", "  ", "--"}) EXPECT_TRUE(search.matches(nothing).empty()) << nothing;

    const auto hover = search.matches(QStringLiteral("Hover Text"));
    EXPECT_EQ(hover.at(0).label(), "Hover Text");
    EXPECT_EQ(hover.at(1).label(), "Hover Text › Hover Text");
    // A setting is titled as its row is.
    EXPECT_EQ(SettingsSearch::titleForKey(QStringLiteral("AX_REDUCE_TRANSPARENCY")), "Reduce transparency");
    EXPECT_EQ(SettingsSearch::titleForKey(QStringLiteral("AX_ZOOM_INVERT")), "Invert colors in the zoomed image");
}

// A word that names a page or a setting finds it first: its own title, or a
// name the pane has long answered to ("Dictation" for Voice Control), before
// a title that holds the word among others; a word typed as one or as two
// ("onscreen", "on screen") finds the title written with a hyphen. Return in
// the field reveals that first result.
TEST_F(HostSearchTest, AWordFindsThePageOrSettingItNamesFirst) {
    BVSetShowAllPrefPaneUIForDebugging(true);
    const SettingsSearch search = SettingsSearch::build();
    const std::pair<const char*, const char*> cases[] = {
        {"switch", "Switch Control"},
        {"trackpad", "Pointer Control › Trackpad Options…"},
        {"onscreen keyboard", "Keyboard › On-Screen Keyboard"},
        {"on screen keyboard", "Keyboard › On-Screen Keyboard"},
        {"On-Screen Keyboard", "Keyboard › On-Screen Keyboard"},
        {"dictation", "Voice Control"},
        {"text to speech", "Spoken Content"},
    };
    for (const auto& [query, first] : cases) {
        const auto found = search.matches(QString::fromUtf8(query));
        ASSERT_FALSE(found.empty()) << query;
        EXPECT_EQ(found.front().label(), QString::fromUtf8(first)) << query;
    }
    auto host = makeHost();
    QLineEdit* field = host->window().searchField();
    field->setText(QStringLiteral("switch"));
    tapKey(field, Qt::Key_Return);
    EXPECT_EQ(recorder.revealed.value(0), "switchControl");
}

// A word finds its plural and its singular, as people type either; a label
// that introduces its control ("…the image moves:") is named without its colon.
TEST_F(HostSearchTest, PluralAndSingularFindTheSameSettingsNamedWithoutColons) {
    services().featureFlags().setEnabled(QStringLiteral("Accessibility"), QStringLiteral("LiveSpeech"), true);
    services().featureFlags().setCapability(QStringLiteral("LiveSpeechCategories"), true);
    const SettingsSearch search = SettingsSearch::build();
    const std::pair<const char*, const char*> cases[] = {
        {"phrases", "AX_SPEECH_PHRASE"},                // "Phrase"
        {"earbuds", "AX_HEADPHONE_NOISE_CANCEL"},       // "… with one earbud"
        {"phrase category", "AX_LIVE_SPEECH_CATEGORIES"},  // "Phrase Categories"
        {"phrase categories", "AX_LIVE_SPEECH_CATEGORIES"},
        {"categ", "AX_LIVE_SPEECH_CATEGORIES"},
    };
    for (const auto& [query, key] : cases)
        EXPECT_TRUE(keysOf(search.matches(QString::fromUtf8(query))).contains(QString::fromLatin1(key))) << query;
    EXPECT_FALSE(keysOf(search.matches(QStringLiteral("phrasing"))).contains(QStringLiteral("AX_SPEECH_PHRASE")));

    const auto moves = search.matches(QStringLiteral("image moves"));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front().key, "AX_ZOOM_MOVE");
    EXPECT_EQ(moves.front().label(), "Zoom › When zoomed in, the image moves");
}

// Search offers the pages and rows this machine shows, and nothing else:
// every offered page by its title, every offered key by its text.
TEST_F(HostSearchTest, EveryOfferedPageAndKeyCanBeFoundAndNoOther) {
    for (const bool debugSwitch : {false, true}) {
        BVSetShowAllPrefPaneUIForDebugging(debugSwitch);
        const SettingsSearch search = SettingsSearch::build();
        for (BVPPanel page : BVPPanel::allCases()) {
            const bool pageShown = BrivelPrefSearchGates::isPageShown(page);
            const QStringList keys = keysOf(search.matches(page.localizedTitle()));
            EXPECT_EQ(keys.contains(page.rawValue()), pageShown) << page.rawValue().toStdString() << debugSwitch;
            for (const AnyNavKey& key : BVPPanel::searchKeys(page)) {
                const bool offered = pageShown && BrivelPrefSearchGates::isKeyShown(key.text());
                const auto found = search.matches(key.text());
                // The key itself, the entry of its page that shares its title,
                // or the page it is found as.
                const bool foundOnItsPage = !found.empty() && found.front().page == page &&
                                            found.front().foldedKeys.contains(key.text().toCaseFolded());
                EXPECT_EQ(foundOnItsPage, offered) << key.text().toStdString() << " debug " << debugSwitch;
            }
        }
    }
}

// Whatever the machine offers, no result is named from its key: each is
// titled as its page shows it, or is the page itself.
TEST_F(HostSearchTest, NoResultIsNamedFromItsKey) {
    BVSetShowAllPrefPaneUIForDebugging(true);
    const SettingsSearch search = SettingsSearch::build();
    const auto labelOf = [&search](const char* key) {
        for (const SearchEntry& entry : search.entries())
            if (entry.foldedKeys.contains(QString::fromLatin1(key).toCaseFolded())) return entry.label();
        return QString();
    };
    EXPECT_EQ(labelOf("AX_VOICE_OPTION_VOCAB_IMPORT"), "Voice Control › Import Vocabulary…");
    EXPECT_EQ(labelOf("AX_HEAD_MOUSE_SENSITIVITY"), "Pointer Control › Pointer speed");
    EXPECT_EQ(labelOf("AX_MENUBAR_DWELL_ACTIONS"), "Keyboard › Show dwell actions in the menu bar");
    EXPECT_EQ(labelOf("AX_SHORTCUT_DESC"), BVPPanel(BVPPanel::shortcut).localizedTitle());
    // Nor by a button that only closes a sheet: such a key is found as what
    // it closes.
    services().featureFlags().setEnabled(QStringLiteral("Accessibility"), QStringLiteral("LiveSpeech"), true);
    services().featureFlags().setCapability(QStringLiteral("LiveSpeechCategories"), true);
    const SettingsSearch withCategories = SettingsSearch::build();
    const QStringList closing{Platform::localized("global.button.done"), Platform::localized("global.button.ok"),
                              Platform::localized("global.button.cancel")};
    for (const SettingsSearch* s : {&search, &withCategories})
        for (const SearchEntry& entry : s->entries()) {
            EXPECT_FALSE(entry.label().contains(u'_')) << entry.label().toStdString();
            if (entry.settingTitle.isEmpty()) continue;
            EXPECT_EQ(entry.settingTitle, SettingsSearch::titleForKey(entry.key)) << entry.key.toStdString();
            EXPECT_FALSE(closing.contains(entry.settingTitle)) << entry.label().toStdString();
        }
}

// The gates are asked at each query: a page or row this machine does not
// offer is not found, and is found once its gate opens while the pane runs.
TEST_F(HostSearchTest, ResultsFollowThePageAndRowGatesAsTheyChange) {
    auto host = makeHost();
    QLineEdit* field = host->window().searchField();
    Host::SearchResults* results = host->window().searchResults();
    const auto labelsFor = [&](const char* query) {
        field->clear();
        field->setText(QString::fromUtf8(query));
        return results->labels();
    };
    EXPECT_TRUE(labelsFor("vocal").isEmpty());
    EXPECT_FALSE(labelsFor("mono").contains("Audio › Play stereo audio as mono"));
    EXPECT_FALSE(labelsFor("text size").contains("Display › Text Size")) << labelsFor("text size").join('\n').toStdString();

    services().featureFlags().setCapability(DeviceCapability::VocalShortcuts, true);
    services().featureFlags().setCapability(QStringLiteral("PlayStereoAsMono"), true);
    services().featureFlags().setEnabled(QStringLiteral("Accessibility"), QStringLiteral("CustomFonts"), true);
    EXPECT_EQ(labelsFor("vocal").value(0), "Vocal Shortcuts");
    EXPECT_TRUE(labelsFor("mono").contains("Audio › Play stereo audio as mono"));
    // The display page's text-size row comes before the hover texts' sizes,
    // which are told apart by their section.
    const QStringList textSize = labelsFor("text size");
    EXPECT_EQ(textSize.value(0), "Display › Text Size") << textSize.join('\n').toStdString();
    EXPECT_TRUE(textSize.contains("Hover Text › Hover Typing › Text size")) << textSize.join('\n').toStdString();

    services().featureFlags().setCapability(DeviceCapability::VocalShortcuts, false);
    EXPECT_TRUE(labelsFor("vocal").isEmpty());

    // A row that another setting of its page hides is found while it shows.
    EXPECT_FALSE(labelsFor("size and location").contains("Zoom › Size and Location…"));
    EXPECT_TRUE(labelsFor("zoom").contains("Zoom › Choose Display…")) << labelsFor("zoom").join('\n').toStdString();
    BVZoomSettings::shared().zoomMode.set(BVZoomModePictureInPicture);
    EXPECT_TRUE(labelsFor("size and location").contains("Zoom › Size and Location…"));
    EXPECT_FALSE(labelsFor("zoom").contains("Zoom › Choose Display…"));
    EXPECT_FALSE(labelsFor("color").contains("Display › Color"));
    BVColorFilterSetType(1, kBVColorFilterSingleColor);
    EXPECT_TRUE(labelsFor("color").contains("Display › Color"));
}

// The field lists "page › setting" results; the keyboard (Down, Return)
// or the pointer chooses one, which is revealed; Escape gives up.
TEST_F(HostSearchTest, ResultsAreChosenWithTheKeyboardOrThePointer) {
    auto host = makeHost();
    Host::SettingsWindow& window = host->window();
    QLineEdit* field = window.searchField();
    Host::SearchResults* results = window.searchResults();
    EXPECT_FALSE(results->isVisible());

    field->setFocus();
    field->setText(QStringLiteral("hover typing"));
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(results->labels().value(0), "Hover Text › Hover Typing");
    EXPECT_TRUE(results->labels().contains("Hover Text › Hover Typing › Text font")) << results->labels().join('\n').toStdString();

    tapKey(field, Qt::Key_Down);   // into the list, on the first result
    EXPECT_EQ(window.focusWidget(), results->list());
    EXPECT_EQ(results->list()->currentRow(), 0);
    tapKey(results->list(), Qt::Key_Down);
    EXPECT_EQ(results->list()->currentRow(), 1);
    const QString second = results->list()->currentItem()->text();
    tapKey(results->list(), Qt::Key_Return);
    ASSERT_EQ(recorder.revealed.size(), 1);
    EXPECT_NE(recorder.revealed.last(), "AX_HOVER_TYPING_ENABLE") << second.toStdString();
    EXPECT_TRUE(recorder.revealed.last().startsWith("hoverTyping") ||
                recorder.revealed.last().startsWith("AX_HOVER_TYPING"));
    EXPECT_FALSE(results->isVisible());

    // Return in the field takes the best match.
    field->setText(QStringLiteral("Hover Typing"));
    tapKey(field, Qt::Key_Return);
    EXPECT_EQ(recorder.revealed.last(), "AX_HOVER_TYPING_ENABLE");

    field->setText(QStringLiteral("zoom"));
    QListWidget* list = results->list();
    const QRect second_row = list->visualItemRect(list->item(1));
    QMouseEvent pressEvent(QEvent::MouseButtonPress, second_row.center(), list->viewport()->mapToGlobal(second_row.center()),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, second_row.center(), list->viewport()->mapToGlobal(second_row.center()),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    const QString clickedLabel = list->item(1)->text();
    QApplication::sendEvent(list->viewport(), &pressEvent);
    QApplication::sendEvent(list->viewport(), &release);
    EXPECT_EQ(recorder.revealed.size(), 3) << clickedLabel.toStdString();
    EXPECT_TRUE(clickedLabel.startsWith("Zoom › "));

    field->setText(QStringLiteral("zoom"));
    tapKey(field, Qt::Key_Escape);
    EXPECT_FALSE(results->isVisible());
    EXPECT_EQ(recorder.revealed.size(), 3);
}

TEST_F(HostSearchTest, NothingMatchingIsSaidWhereAScreenReaderReadsIt) {
    auto host = makeHost();
    Host::SettingsWindow& window = host->window();
    window.searchField()->setText(QStringLiteral("xyzzy"));
    Host::SearchResults* results = window.searchResults();
    ASSERT_TRUE(results->isVisible());
    EXPECT_FALSE(results->list()->isVisible());
    ASSERT_TRUE(results->emptyLabel()->isVisible());
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(results->emptyLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(QAccessible::Name), "No settings match “xyzzy”.");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(results->list())->text(QAccessible::Name), "Search results");
    tapKey(window.searchField(), Qt::Key_Return);
    EXPECT_TRUE(recorder.revealed.isEmpty());

    window.searchField()->clear();
    EXPECT_FALSE(results->isVisible());
}

TEST_F(HostSearchTest, TheClearButtonOfTheSearchFieldHasAName) {
    auto host = makeHost();
    QLineEdit* field = host->window().searchField();
    field->setText(QStringLiteral("zoom"));
    const auto buttons = field->findChildren<QToolButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton* button : buttons) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), "Clear search");
    }
}

TEST_F(HostSearchTest, AnUnknownDeepLinkIsLoggedAndTheRootPageOpensWithANotice) {
    Platform::LogCapture log;
    auto host = std::make_unique<Host::HostApplication>(recorder, navigation, [] {
        return Vistra::View(Vistra::Text(Vistra::verbatim(QStringLiteral("Root"))));
    });
    navigation.setPanelNavigationPath({BVPPanel::zoom});
    host->show(QStringLiteral("AX_NO_SUCH_SETTING"));
    scheduler().runUntilIdle();
    EXPECT_TRUE(recorder.revealed.isEmpty());
    EXPECT_EQ(recorder.selected, 1);
    const QString notice = host->window().notice()->text();
    EXPECT_TRUE(notice.contains("AX_NO_SUCH_SETTING")) << notice.toStdString();
    EXPECT_TRUE(log.contains("brivel-settings: no page knows the --reveal key AX_NO_SUCH_SETTING"));

    for (const char* known : {"Seeing_Zoom", "AX_FEATURE_CAPTIONS", "general", "zoomAdvancedOptions.extra"})
        EXPECT_TRUE(SettingsSearch::isKnownRevealKey(QString::fromLatin1(known))) << known;
    EXPECT_FALSE(SettingsSearch::isKnownRevealKey(QStringLiteral("NoSuchPage.AX_ZOOM_INVERT")));
    // A page's title as the window shows it names that page.
    const std::pair<const char*, BVPPanel> titles[] = {
        {"Hover Text", BVPPanel::hoverText}, {"live speech", BVPPanel::liveSpeech}, {"Hearing Devices", BVPPanel::hearingAids}};
    for (const auto& [title, page] : titles) {
        const QString key = SettingsSearch::revealKeyOf(QString::fromLatin1(title));
        EXPECT_EQ(key, page.rawValue()) << title;
        EXPECT_TRUE(SettingsSearch::isKnownRevealKey(key)) << title;
        EXPECT_EQ(SettingsSearch::pageForRevealKey(key), page) << title;
    }
}

TEST_F(HostSearchTest, TheWindowTitleNamesThePageShown) {
    auto host = makeHost();
    Host::SettingsWindow& window = host->window();
    EXPECT_EQ(window.windowTitle(), "Accessibility");
    navigation.setPanelNavigationPath({BVPPanel::zoom});
    EXPECT_EQ(window.windowTitle(), "Zoom — Accessibility");
    navigation.setPanelNavigationPath({BVPPanel::zoom, BVPPanel::hoverText});
    EXPECT_EQ(window.windowTitle(), "Hover Text — Accessibility");
    window.backButton()->click();
    window.backButton()->click();
    EXPECT_EQ(window.windowTitle(), "Accessibility");
}

// A deep link to a setting this machine does not offer opens its page, or
// the page standing in for a hidden one, and the window adds no notice.
TEST_F(HostSearchTest, ADeepLinkToASettingThisMachineLacksOpensItsPage) {
    BrivelPrefSettings settings{navigation};
    const auto root = [] { return Vistra::View(Vistra::Text(Vistra::verbatim(QStringLiteral("Root")))); };
    const struct {
        const char* key;
        BVPPanel::Value page;
    } cases[] = {
        {"AX_ADAPTIVE_VOICE_SHORTCUTS", BVPPanel::avs},
        {"AX_PERSONAL_VOICES", BVPPanel::liveSpeech},
        {"AX_MONO_AUDIO", BVPPanel::audio},
    };
    for (const auto& c : cases) {
        Host::HostApplication host(settings, navigation, root);
        navigation.setPanelNavigationPath({BVPPanel::zoom});
        host.show(QString::fromLatin1(c.key));
        scheduler().runUntilIdle();
        EXPECT_EQ(navigation.panelNavigationPath(), std::vector<BVPPanel>{c.page}) << c.key;
        EXPECT_TRUE(host.window().notice()->text().isEmpty()) << c.key;
    }
}

// However long the query, the window keeps its width: the no-match line
// wraps within it and shows a long query shortened, the whole of it in its
// tooltip and its accessible name.
TEST_F(HostSearchTest, ALongQueryNeverWidensTheWindow) {
    auto host = makeHost();
    Host::SettingsWindow& window = host->window();
    const int width = window.width();
    const int screenWidth = window.screen()->availableGeometry().width();
    QLabel* line = window.searchResults()->emptyLabel();
    for (const QString& query : {QString(200, u'x'), QStringLiteral("qzx ").repeated(50).trimmed()}) {
        window.searchField()->setText(query);
        QApplication::processEvents();
        EXPECT_EQ(window.width(), width);
        EXPECT_LE(window.minimumSizeHint().width(), std::min(width, screenWidth));
        ASSERT_TRUE(line->isVisible());
        EXPECT_LE(line->width(), width);
        EXPECT_TRUE(line->wordWrap());
        const QString whole = QStringLiteral("No settings match “%1”.").arg(query);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), whole);
        EXPECT_EQ(line->toolTip(), whole);
        EXPECT_LT(line->text().size(), whole.size());
    }
}
