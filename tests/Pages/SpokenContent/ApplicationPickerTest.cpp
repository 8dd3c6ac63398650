/*
 * Desktop entries are written into the test's own application folders, the picker is shown in a
 * real window, and its options, state and selection are checked. The fixture owns all three parts:
 * the state holds the applications found, a plain string holds the selection, and the window draws
 * from both. Entries have to be on disk before the picker is shown, because showing it and letting
 * the queue settle is what fills the list. Tests that look at the finished list use show(); the
 * one that watches the list grow uses showUnsettled() and steps the scheduler itself.
 */
#include "Pages/SpokenContent/BVPApplicationPickerView.h"
#include "Pages/SpokenContent/BVPSpokenContentPronunciationModel.h"
#include "Platform/Localization.h"
#include "Platform/Services.h"
#include "Platform/Simulated/ScriptedFilePanels.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

class ApplicationPickerTest : public ServicesTest {
protected:
    QString userApps() { return services().paths().dataHome + "/applications"; }
    // Takes the last of the data folders, so the list of data folders must not be empty.
    QString systemApps() { return services().paths().dataDirs.last() + "/applications"; }
    // Writes a minimal desktop entry and returns its path. An empty name or icon leaves the whole
    // line out instead of writing an empty value, which is how a nameless entry is made. A file
    // that cannot be opened is reported as a test failure, but the path is still returned. The
    // bytes are flushed when the file object goes out of scope.
    static QString writeEntry(const QString& folder, const QString& fileName, const QString& name,
                              const QString& icon = {}) {
        QDir().mkpath(folder);
        const QString path = folder + "/" + fileName;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes = "[Desktop Entry]\nType=Application\nExec=true\n";
        if (!name.isEmpty()) bytes += "Name=" + name.toUtf8() + "\n";
        if (!icon.isEmpty()) bytes += "Icon=" + icon.toUtf8() + "\n";
        file.write(bytes);
        return path;
    }
    // The picker shown; nothing queued has run yet.
    void showUnsettled() {
        _window = std::make_unique<Vistra::HostingWidget>(
            [this] {
                // The selection is a plain member that announces nothing itself, so the binding is
                // given its own getter and setter along with _state, the object the window
                // observes.
                const Vistra::Binding<QString> selection(&_state, [this] { return _selection; },
                                                         [this](const QString& v) { _selection = v; });
                return BVPApplicationPickerView{selection}.content(_state);
            },
            std::vector<Platform::ObservableObject*>{&_state});
        _window->show();
    }
    Vistra::Inspector show() {
        showUnsettled();
        settle();
        return Vistra::Inspector(*_window);
    }
    // Makes a fresh inspector on each call, so the titles are those shown at that moment.
    QStringList optionTitles() { return Vistra::Inspector(*_window).row("AX_PRONUNCIATION_APPLICATION").options(); }
    // The window's callbacks read the state and the selection, so it goes first, while both still
    // exist.
    void TearDown() override { _window.reset(); }

    BVPApplicationPickerView::State _state;
    QString _selection = BVPSpokenContentPronunciationModel::allApplicationsValue();
    std::unique_ptr<Vistra::HostingWidget> _window;
};

} // namespace

TEST_F(ApplicationPickerTest, OffersTheEntriesOfEachApplicationsFolderOnce) {
    writeEntry(userApps(), "org.example.Tool.desktop", "Tool");
    writeEntry(userApps(), "Item 10.desktop", "Item 10");
    writeEntry(userApps(), "Item 9.desktop", "Item 9");
    writeEntry(userApps(), "org.example.Nameless.desktop", "");
    writeEntry(userApps(), "notes.txt", "Not an entry");
    // Lies one folder deeper, and the count below shows that it is not found: subfolders are not
    // searched.
    writeEntry(userApps() + "/Utilities", "org.example.Deep.desktop", "Deep");
    const QString linked = writeEntry(root() + "/elsewhere", "org.example.Linked.desktop", "Linked");
    QFile::link(linked, userApps() + "/org.example.Linked.desktop");
    writeEntry(systemApps(), "org.example.Tool.desktop", "Tool");   // the same id, another folder
    writeEntry(systemApps(), "com.orvelle.trovel.desktop", "Trovel");

    show();
    const QStringList titles = optionTitles();
    EXPECT_EQ(titles.value(0), Platform::localized("spokenContent.pronunciations.application.all"));
    // Seven is the "all applications" option plus six entries: Tool twice, Item 10, Item 9, the
    // nameless one and Trovel. The text file, the entry in the subfolder and the linked entry are
    // left out.
    ASSERT_EQ(titles.size(), 7);
    EXPECT_LT(titles.indexOf("Item 10"), titles.indexOf("Item 9"));  // digits are not read as numbers
    EXPECT_EQ(titles.count("Tool"), 2);
    EXPECT_TRUE(titles.contains("Trovel"));
    EXPECT_TRUE(titles.contains("org.example.Nameless.desktop"));  // no name: its file name
    // The applications are keyed by full path, not by id, which is why two files with the id
    // org.example.Tool can both be listed.
    EXPECT_EQ(_state.applications->count(userApps() + "/org.example.Tool.desktop"), 1u);
    EXPECT_EQ(_state.applications->at(systemApps() + "/org.example.Tool.desktop").applicationIdentifier,
              "org.example.Tool");

    // Choosing an application writes its id; showing again adds nothing twice.
    ASSERT_TRUE(Vistra::Inspector(*_window).row("AX_PRONUNCIATION_APPLICATION").set("org.example.Tool"));
    EXPECT_EQ(_selection, "org.example.Tool");
    _state.discover();
    EXPECT_EQ(_state.applications->size(), 6u);
}

TEST_F(ApplicationPickerTest, OtherAddsAnEntryChosenInThePanelWithoutSelectingIt) {
    const QString deep = writeEntry(userApps() + "/Utilities", "org.example.Deep.desktop", "Deep");
    auto& panels = static_cast<Platform::ScriptedFilePanels&>(services().filePanels());
    // The panel's answer must be scripted before the button is pressed. The entry sits in a
    // subfolder, so discovery does not list it and its appearance must come from the panel.
    panels.scriptOpen(QStringList{deep});
    auto page = show();
    ASSERT_TRUE(page.row("AX_PRONUNCIATION_APPLICATION_OTHER").press());
    settle();
    ASSERT_EQ(panels.openRequests.size(), 1u);
    EXPECT_TRUE(panels.openRequests.front().options.nameFilters.join(' ').contains("*.desktop"));
    EXPECT_TRUE(optionTitles().contains("Deep"));
    EXPECT_EQ(_selection, BVPSpokenContentPronunciationModel::allApplicationsValue());

    panels.scriptOpen(std::nullopt);  // cancelled: nothing changes
    ASSERT_TRUE(page.row("AX_PRONUNCIATION_APPLICATION_OTHER").press());
    settle();
    // The one application is still the entry added by the first press.
    EXPECT_EQ(_state.applications->size(), 1u);
}

TEST_F(ApplicationPickerTest, EachApplicationShowsItsImageBesideItsName) {
    QImage drawn(32, 32, QImage::Format_ARGB32);
    // A single flat colour, so the pixel compared below keeps its value when the 32-pixel image is
    // scaled down to 16.
    drawn.fill(QColor(20, 90, 200));
    const QString iconPath = root() + "/tool.png";
    ASSERT_TRUE(drawn.save(iconPath));
    writeEntry(userApps(), "org.example.Tool.desktop", "Tool", iconPath);
    writeEntry(userApps(), "org.example.Plain.desktop", "Plain");

    auto page = show();
    auto* combo = qobject_cast<QComboBox*>(page.row("AX_PRONUNCIATION_APPLICATION").control());
    ASSERT_NE(combo, nullptr);
    const int tool = combo->findText("Tool");
    ASSERT_GE(tool, 0);   // the name stays the option's text, as assistive technology reads it
    const QImage shown = combo->itemIcon(tool).pixmap(16, 16).toImage();
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(20, 90, 200));
    // findText gives -1 for a missing option, and the icon at -1 is null, so this also fails if
    // "Plain" is not listed.
    EXPECT_FALSE(combo->itemIcon(combo->findText("Plain")).isNull());   // no Icon: the generic file image
    EXPECT_TRUE(combo->itemIcon(0).isNull());   // all applications: no image
    EXPECT_TRUE(passesAccessibilityAudit(_window.get(), page));
}

// The folders are read off the main thread: the list fills in a batch per
// turn of the main queue, and a choice made in between is answered at once.
TEST_F(ApplicationPickerTest, DiscoveryFillsTheListInBatchesAndAnswersAChoiceMeanwhile) {
    // Two full batches and five more entries, so discovery still has work left after the first
    // batch arrives.
    const int count = 2 * BVPApplicationPickerView::State::kDiscoveryBatchSize + 5;
    // Numbers are padded to three digits, giving "App 000", "App 001" and so on, so that text
    // order is also number order and App 000 belongs to the first batch.
    for (int i = 0; i < count; ++i)
        writeEntry(userApps(), QStringLiteral("org.example.App%1.desktop").arg(i, 3, 10, QLatin1Char('0')),
                   QStringLiteral("App %1").arg(i, 3, 10, QLatin1Char('0')));
    showUnsettled();
    // Runs one piece of work at a time and stops as soon as the first batch is in the state;
    // settle() would run on to the end and hide the stage in between.
    while (_state.applications->empty() && scheduler().runOneDueNow()) {}
    ASSERT_TRUE(_state.discovering());
    ASSERT_EQ(int(_state.applications->size()), BVPApplicationPickerView::State::kDiscoveryBatchSize);
    // The state is ahead of the window here. One option, "all applications", is there without any
    // discovery, so a second one means that the window has caught up with the batch.
    while (int(optionTitles().size()) < 2 && scheduler().runOneDueNow()) {}
    EXPECT_TRUE(optionTitles().contains("App 000"));
    EXPECT_FALSE(optionTitles().contains(QStringLiteral("App %1").arg(count - 1)));

    ASSERT_TRUE(Vistra::Inspector(*_window).row("AX_PRONUNCIATION_APPLICATION").set("org.example.App001"));
    EXPECT_EQ(_selection, "org.example.App001");
    // Making a choice does not cut the discovery short.
    EXPECT_TRUE(_state.discovering());

    settle();
    EXPECT_FALSE(_state.discovering());
    EXPECT_EQ(int(_state.applications->size()), count);
    // One more than the applications, for the "all applications" option.
    EXPECT_EQ(optionTitles().size(), count + 1);
    EXPECT_EQ(_selection, "org.example.App001");
}
