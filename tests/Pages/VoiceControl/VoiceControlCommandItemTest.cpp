/*
 * Checks VoiceControlCommandItem, which wraps a raw dictation command item for editing: values set
 * on its fields are passed on to the raw item, and derived ones such as titles and clipboard
 * previews are worked out again. The tests set a field or apply an action tag, then read the
 * wrapper, the raw item or both. Where a choice opens a file panel, the answer is scripted first
 * and the scheduler is run before the outcome is read. Clipboard payloads are lists of type and
 * data pairs, from which the item derives a picture, a text or a notice that no preview is
 * possible.
 */
#include "Pages/VoiceControl/VoiceControlApplicationEntry.h"
#include "Pages/VoiceControl/VoiceControlCommandItem.h"
#include "Pages/VoiceControl/VoiceControlPasteboardPreview.h"
#include "Platform/ApplicationLauncher.h"
#include "Platform/KeyNames.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/Pasteboard.h"
#include "Platform/QtPdfRenderer.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "VoiceControlFixture.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QUrl>

namespace Dictation = Platform::Dictation;

namespace {

class VoiceControlCommandItemTest : public VoiceControlTest {
protected:
    // Each call wraps a new raw item, so nothing set in one test or on one item shows up in
    // another.
    std::shared_ptr<VoiceControlCommandItem> customItem(const QString& locale = "en_US") {
        auto raw = Dictation::DictationCommandItem::newCustomItem(locale);
        return std::make_shared<VoiceControlCommandItem>(raw);
    }
    // The content is a mere filler; the tests that use this look at file names only.
    QString writeFile(const QString& name) { return writeUnderRoot(name, "x"); }
};

} // namespace

TEST_F(VoiceControlCommandItemTest, PhrasesSplitAtCommasKeepEmptyPiecesAndReachThePlatformItem) {
    auto item = customItem();
    // Splitting at the commas and trimming gives "open mail", "" and "check inbox". The stored
    // list keeps the empty middle piece, while the display string leaves it out and joins the rest
    // with a comma and a space.
    item->customCommands = "  open mail ,, check inbox  ";
    EXPECT_EQ(item->rawItem->valueForKey(Dictation::kCommandCustomCommandsKey, "en_US").toStringList(),
              (QStringList{"open mail", "", "check inbox"}));
    EXPECT_EQ(item->displayString.get(), "open mail, check inbox");
    EXPECT_EQ(item->rawItem->displayString(), "open mail, check inbox");
}

TEST_F(VoiceControlCommandItemTest, ABlankCommandShowsItsUntranslatedPhraseOrNoPhrase) {
    // A new custom item has no phrase in any language, so there is nothing to fall back on.
    EXPECT_EQ(customItem()->displayTitle(), Platform::localized("CommandManager.noPhrase"));

    auto builtIn = Dictation::DictationCommandItem::builtInItem("Command.GoHome", true);
    builtIn->setBuiltInPhrases({{"en_US", {"Go to desktop"}}});
    builtIn->setLocale("fr_FR");  // the catalogue has no French phrase for it
    VoiceControlCommandItem item(builtIn);
    // With no phrase for fr_FR the title borrows the en_US one, puts it in quotes and names the
    // language it came from.
    EXPECT_EQ(item.displayTitle(), "“Go to desktop” (English (United States))");
}

TEST_F(VoiceControlCommandItemTest, RunShortcutTagsNameAWorkflowOnlyPastTheDotAndOneCharacter) {
    // The workflow has to be known before the tag is applied, because the title further down shows
    // its name and not its identifier.
    ASSERT_TRUE(BVShortcutWorkflow::simulateAdd({"abcd", "Morning"}));
    auto item = customItem();
    // "RunShortcutsWorkflow" has 20 characters, the dot makes 21 and the "x" 22. An identifier is
    // read only from a longer tag, so a single character after the dot sets the type but names no
    // workflow.
    item->applyActionTag("RunShortcutsWorkflow.x");  // 22 characters
    EXPECT_EQ(item->customType.get(), QString("RunShortcutsWorkflow"));
    EXPECT_EQ(item->customAuxTypes.get(), QStringList{});
    EXPECT_EQ(item->customShortcutsWorkflow.get(), "");
    EXPECT_EQ(item->customActionTitle.get(), Platform::localized("CommandManager.action.runShortcut"));

    // This tag has 25 characters, so what follows the dot, "abcd", becomes the identifier. It is
    // stored as it stands, while the title looks up the name "Morning".
    item->applyActionTag("RunShortcutsWorkflow.abcd");
    EXPECT_EQ(item->customShortcutsWorkflow.get(), "abcd");
    EXPECT_EQ(item->rawItem->customProperty("customShortcutsWorkflow"), "abcd");
    EXPECT_EQ(item->customActionTitle.get(), "Run Shortcut “Morning”");

    QAction action;
    action.setData("Shortcut");
    // The menu path: the tag travels in the action's data and ends up as the type, replacing the
    // workflow set above.
    item->rootAction(&action);
    // Picking a keyboard shortcut starts the entry of its keys straight away.
    EXPECT_TRUE(item->editingHotKey.get());
    EXPECT_EQ(item->customAuxTypes.get(), QStringList{"Shortcut"});
    EXPECT_EQ(item->rawItem->customProperty("customType"), "Shortcut");
}

TEST_F(VoiceControlCommandItemTest, OpenShortcutsOpensTheShortcutsApplicationAndChangesNothing) {
    // A cast to a reference throws if the services hold another kind of launcher, so the test
    // fails here and not on a null pointer later.
    auto& launcher = dynamic_cast<Platform::SimulatedApplicationLauncher&>(services().applicationLauncher());
    // The item knows the application by identifier only; this registration gives the launcher the
    // path that is checked below.
    launcher.registerApplication(VoiceControlCommandItem::shortcutsApplicationIdentifier, "/apps/shortcuts.desktop");
    auto item = customItem();
    item->applyActionTag(VoiceControlCommandItem::openShortcutsTag);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].path, "/apps/shortcuts.desktop");
    // The tag is a command of its own and not an action type, so the item still has no type.
    EXPECT_FALSE(item->customType->has_value());
}

TEST_F(VoiceControlCommandItemTest, TheOpenFileTitleFollowsTheChosenFiles) {
    auto item = customItem();
    // An empty answer stands for a cancelled panel. It has to be scripted before the tag is
    // applied, since applying it asks for the panel.
    panels().scriptOpen(std::nullopt);
    item->applyActionTag("File");
    // The panel's answer is dealt with on the scheduler, so the item is read only once that is
    // idle.
    scheduler().runUntilIdle();
    // Cancelling the panel keeps the File type; with no file to name, the title is the general
    // one.
    EXPECT_EQ(item->customType.get(), QString("File"));
    EXPECT_EQ(item->customActionTitle.get(), Platform::localized("CommandManager.action.openFile"));
    ASSERT_EQ(panels().openRequests.size(), 1u);
    EXPECT_TRUE(panels().openRequests[0].options.allowsMultipleSelection);
    EXPECT_FALSE(panels().openRequests[0].options.canChooseDirectories);

    // Subtitles are expected only for several files, where the title no longer names them; a
    // single file leaves them without a value.
    struct Case {
        QStringList files;
        QString title;
        std::optional<QStringList> subtitles;
    };
    const Case cases[] = {
        {{"tidy.workflow"}, "Run “tidy.workflow”", std::nullopt},
        {{"tidy.WORKFLOW"}, "Open “tidy.WORKFLOW”", std::nullopt},  // compared as written
        {{"notes.txt"}, "Open “notes.txt”", std::nullopt},
        {{"a.txt", "b.scpt"}, "Open Files", QStringList{"a.txt", "b.scpt"}},
    };
    // The same item goes through all cases, so each round also shows that a new choice replaces
    // the files, title and subtitles of the one before.
    for (const Case& c : cases) {
        QStringList paths;
        for (const QString& file : c.files) paths << writeFile(file);
        panels().scriptOpen(paths);
        item->chooseFiles();
        scheduler().runUntilIdle();
        EXPECT_EQ(item->customActionTitle.get(), c.title);
        EXPECT_EQ(item->customActionSubTitles.get(), c.subtitles);
        // The raw item receives the bare file names, although the panel returned full paths.
        EXPECT_EQ(item->rawItem->customProperty("customFileNames").toStringList(), c.files);
    }

    // Cancelling after files were chosen empties the list.
    panels().scriptOpen(std::nullopt);
    item->chooseFiles();
    scheduler().runUntilIdle();
    EXPECT_TRUE(item->customFileNames->isEmpty());
    EXPECT_EQ(item->customActionTitle.get(), Platform::localized("CommandManager.action.openFile"));
}

TEST_F(VoiceControlCommandItemTest, AFileCountMismatchIsLoggedAndTheSmallerCountUsed) {
    auto item = customItem();
    item->customType = QString("File");
    // The capture has to be in place before the names are set, because the title is rebuilt, and
    // the message logged, during that assignment.
    Platform::LogCapture log;
    // Only the names are set, so there are two names against no addresses. The smaller count is
    // zero, and the title is the one for no file at all.
    item->customFileNames = QStringList{"a", "b"};
    EXPECT_TRUE(log.containsPrefix("buildCustomActionTitle: customFileNames.count (2) != customURLs.count (0)"));
    EXPECT_EQ(item->customActionTitle.get(), Platform::localized("CommandManager.action.openFile"));
}

TEST_F(VoiceControlCommandItemTest, ChoosingAnotherApplicationTakesItsDesktopEntryOrRestoresTheChoice) {
    const QString mail = writeApplication("org.mail", "Name=Mail\n");
    auto item = customItem();
    // Selecting a known identifier sets the scope and takes the application's name from its
    // desktop entry, with no panel involved.
    item->selectedApplicationItemID = "org.mail";
    EXPECT_EQ(item->customScope.get(), "org.mail");
    EXPECT_EQ(item->customAppName.get(), "Mail");

    panels().scriptOpen(std::nullopt);
    // This value is a request to choose and not a scope to keep: it opens the panel and is then
    // replaced by the chosen application or, on a cancel, by the previous one.
    item->selectedApplicationItemID = Dictation::kOtherApplicationScope;
    scheduler().runUntilIdle();
    EXPECT_EQ(item->selectedApplicationItemID.get(), "org.mail");  // cancelled: as before

    // Written to a separate folder and chosen by path through the panel, so its identifier and
    // name have to come from the chosen desktop entry.
    const QString atlas = writeApplication("org.atlas", "Name=Atlas\n", root() + "/elsewhere");
    panels().scriptOpen(QStringList{atlas});
    item->selectedApplicationItemID = Dictation::kOtherApplicationScope;
    scheduler().runUntilIdle();
    EXPECT_EQ(item->selectedApplicationItemID.get(), "org.atlas");
    EXPECT_EQ(item->rawItem->customProperty("customScope"), "org.atlas");

    // The system-wide scope needs no panel and swaps the application's name for the general one.
    item->selectedApplicationItemID = Dictation::kSystemWideScope;
    EXPECT_EQ(item->customAppName.get(), Platform::localized("CommandManager.anyApp"));
}

TEST_F(VoiceControlCommandItemTest, KeyboardShortcutTitlesNameTheCombinationInUpperCase) {
    using namespace Platform;
    // The expected text is built from KeyNames, so the check rests on the upper-casing and not on
    // how a key happens to be named.
    EXPECT_EQ(VoiceControlCommandItem::keyboardShortcutTitle(KeyCodes::F5, KeyFlags::Control),
              KeyNames::textForKey(KeyCodes::F5, KeyFlags::Control).toUpper());
    EXPECT_EQ(VoiceControlCommandItem::keyboardShortcutTitle(KeyCodes::A, KeyFlags::Command | KeyFlags::Shift),
              KeyNames::textForKey(KeyCodes::A, KeyFlags::Command | KeyFlags::Shift).toUpper());
    auto item = customItem();
    item->customType = QString("Shortcut");
    item->customShortcutKeyCode = KeyCodes::A;
    item->customShortcutModifierFlags = KeyFlags::Control;
    // The title is built explicitly once both the key and its modifiers are set, so it describes
    // the whole combination.
    item->buildCustomActionTitle();
    EXPECT_EQ(item->customActionTitle.get(), "Press " + KeyNames::textForKey(KeyCodes::A, KeyFlags::Control).toUpper());
}

TEST_F(VoiceControlCommandItemTest, AClipboardImportKeepsItsItemsThenTheRichAndPlainText) {
    Platform::Pasteboard board;
    board.setData("text/html", "<b>Hello</b>");
    board.setData("text/plain", "Hello");
    board.setData("application/x-custom", "raw");
    // The board's three items come first, in their own order, followed by one rich and one plain
    // text entry. That makes five, with text/html and text/plain appearing twice.
    const auto payload = VoiceControlCommandItem::payloadFromPasteboard(board, false);
    QStringList types;
    for (const QVariant& entry : payload) types << entry.toMap().value("CustomPasteBoardType").toString();
    EXPECT_EQ(types, (QStringList{"text/html", "text/plain", "application/x-custom", "text/html", "text/plain"}));
    // The added plain text is held as a string, not as the bytes the board delivers.
    EXPECT_EQ(payload.last().toMap().value("CustomPasteBoardData"), QVariant(QString("Hello")));

    auto item = customItem();
    item->customPasteBoard = payload;
    EXPECT_EQ(item->customPasteBoardAttrString->plainText(), "Hello");
    // None of the five entries holds a picture, so the text is the only preview.
    EXPECT_TRUE(item->customPasteBoardImage->isNull());

    const QByteArray png = voiceControlTestPng(Qt::blue);
    item->customPasteBoard = QVariantList{QVariantMap{{"CustomPasteBoardType", "image/png"}, {"CustomPasteBoardData", png}}};
    // The test picture measures 4 by 4, so the size shows that the bytes were decoded.
    EXPECT_EQ(item->customPasteBoardImage->size(), QSize(4, 4));

    item->customPasteBoard = QVariantList{QVariantMap{}};  // no type: no pasteboard, no preview
    EXPECT_TRUE(item->customPasteBoardImage->isNull());
    EXPECT_TRUE(item->customPasteBoardAttrString->isEmpty());
}

// Clipboard data without an image of its own previews the picture a file
// address or HTML names; a web address is never fetched.
TEST_F(VoiceControlCommandItemTest, TheClipboardPreviewReadsPicturesFileAddressesAndHtmlName) {
    // Solid red, so that one pixel is enough to recognise the picture.
    const QByteArray png = voiceControlTestPng(Qt::red);
    const QString picture = writeUnderRoot("red.png", png);
    // The same file is offered both as a file address and, further down, as a bare path.
    const QString fileAddress = QUrl::fromLocalFile(picture).toString();
    const QString embedded = "data:image/png;base64," + QString::fromLatin1(png.toBase64());
    struct Case {
        const char* what;
        QString type;
        QByteArray data;
        bool pictured;
    };
    // The address list opens with a comment line and ends its lines with CRLF, so the reader has
    // to skip the first and strip the second. The HTML cases vary the quotes, the case of the tag
    // and an attribute placed before the source.
    const std::vector<Case> cases{
        {"a PNG", "image/png", png, true},
        {"a file address", "text/uri-list", ("# copied\r\n" + fileAddress + "\r\n").toUtf8(), true},
        {"a web address", "text/uri-list", "https://example.org/red.png\r\n", false},
        {"a missing file", "text/uri-list", QUrl::fromLocalFile(picture + ".gone").toString().toUtf8(), false},
        {"HTML with a file", "text/html", ("<p>Hi <img alt='x' src=\"" + fileAddress + "\"></p>").toUtf8(), true},
        {"HTML with a path", "text/html", ("<img src='" + picture + "'>").toUtf8(), true},
        {"HTML embedding it", "text/html", ("<IMG SRC=\"" + embedded + "\">").toUtf8(), true},
        {"HTML without a picture", "text/html", "<b>Hello</b>", false},
    };
    auto item = customItem();
    for (const Case& c : cases) {
        item->customPasteBoard = QVariantList{QVariantMap{{"CustomPasteBoardType", c.type}, {"CustomPasteBoardData", c.data}}};
        // The item is reused, so a case without a picture that follows one with a picture also
        // shows that the old picture is dropped.
        EXPECT_EQ(!item->customPasteBoardImage->isNull(), c.pictured) << c.what;
        if (c.pictured) {
            // The colour tells the named picture from some other image that merely loaded.
            EXPECT_EQ(item->customPasteBoardImage->pixelColor(0, 0), QColor(Qt::red)) << c.what;
        }
    }
    // Text after a picture: the picture goes with the data it came from.
    item->customPasteBoard = QVariantList{QVariantMap{{"CustomPasteBoardType", "image/png"}, {"CustomPasteBoardData", png}}};
    item->customPasteBoard = QVariantList{QVariantMap{{"CustomPasteBoardType", "text/plain"}, {"CustomPasteBoardData", "Hi"}}};
    EXPECT_TRUE(item->customPasteBoardImage->isNull());
    EXPECT_EQ(item->customPasteBoardAttrString->plainText(), "Hi");
}

// A PDF previews its first page, one pixel to the point and never larger
// than the preview's bound (a page may declare any size); data that does
// not draw says so and is logged.
TEST_F(VoiceControlCommandItemTest, APdfPreviewsItsFirstPageWithinTheBoundOrSaysItCannot) {
    // The renderer has to be installed before a payload is set, since the preview is drawn from
    // the services' renderer.
    services().setPdfRenderer(std::make_unique<Platform::QtPdfRenderer>());
    const int side = VoiceControlPasteboardPreview::kMaximumPageSide;
    // The pages differ in colour, so a red centre proves that the first one was drawn.
    const QByteArray twoPages = voiceControlTestPdf({144, 72}, {Qt::red, Qt::blue});
    struct Case {
        const char* what;
        QByteArray data;
        QSize size;  // empty: cannot be shown
    };
    // The large page is 4 × side by 2 × side points. Scaling both by a quarter brings the longer
    // edge to the bound and gives side by side / 2, so the proportions are kept. Twenty bytes of
    // the good document are too few to hold a page.
    const std::vector<Case> cases{
        {"two pages", twoPages, {144, 72}},
        {"a page larger than the bound", voiceControlTestPdf({4.0 * side, 2.0 * side}, {Qt::red}), {side, side / 2}},
        {"not a document", "%PDF-1.7\nthis is no document\n", {}},
        {"a document cut short", twoPages.left(20), {}},
    };
    auto item = customItem();
    for (const Case& c : cases) {
        // A new capture for each case, so that a message from an earlier one cannot satisfy a
        // later check.
        Platform::LogCapture log;
        item->customPasteBoard = voiceControlTestPayload("application/pdf", c.data);
        const QImage image = item->customPasteBoardImage;
        const bool drawn = !c.size.isEmpty();
        // An image that was not drawn is 0 by 0, whereas a default QSize is -1 by -1, hence the
        // explicit zero size.
        EXPECT_EQ(image.size(), drawn ? c.size : QSize(0, 0)) << c.what;
        EXPECT_EQ(item->customPasteBoardCannotPreview.get(), !drawn) << c.what;
        // Checked in both directions: the message must appear when the document fails and must be
        // absent when it draws.
        EXPECT_EQ(log.containsPrefix("VoiceControl: cannot preview the clipboard's PDF document ("), !drawn)
            << c.what << "\n" << log.texts().join(u'\n').toStdString();
        if (drawn) {
            // The centre is sampled to stay clear of the page's edges.
            EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red)) << c.what;
        }
    }
}

// A page that paints nothing shows as white paper, not as a clear picture
// over whatever the preview stands on.
TEST_F(VoiceControlCommandItemTest, APdfPageIsDrawnOnWhitePaper) {
    services().setPdfRenderer(std::make_unique<Platform::QtPdfRenderer>());
    auto item = customItem();
    // The page is filled with a fully transparent colour, so what is seen is the ground the page
    // was drawn on.
    item->customPasteBoard = voiceControlTestPayload("application/pdf", voiceControlTestPdf({40, 20}, {Qt::transparent}));
    const QImage image = item->customPasteBoardImage;
    ASSERT_EQ(image.size(), QSize(40, 20));
    // Comparing colours includes their opacity, so a clear pixel would fail here as well.
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::white));
}

// Without the PDF module (the test services have none) the preview says the
// document cannot be shown; a picture beside it or other data clears that.
TEST_F(VoiceControlCommandItemTest, WithoutPdfSupportTheDocumentCannotBeShownButOtherPicturesCan) {
    const QByteArray pdf = voiceControlTestPdf({144, 72}, {Qt::red});
    auto item = customItem();
    // Opened before the payload is set, because the failure is logged while the preview is being
    // made.
    Platform::LogCapture log;
    item->customPasteBoard = voiceControlTestPayload("application/pdf", pdf);
    EXPECT_TRUE(item->customPasteBoardImage->isNull());
    EXPECT_TRUE(item->customPasteBoardCannotPreview.get());
    EXPECT_TRUE(log.contains("VoiceControl: cannot preview the clipboard's PDF document (PDF documents cannot be drawn here)"))
        << log.texts().join(u'\n').toStdString();

    // The document stays first and the JPEG follows it, so the preview has to look past the entry
    // it cannot draw.
    QVariantList withJpeg = voiceControlTestPayload("application/pdf", pdf);
    // At 3 by 2 the picture cannot be mistaken for the 144 by 72 page. Only the size is compared,
    // since JPEG does not keep colours exactly.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    picture.save(&jpeg, "JPG");
    withJpeg << voiceControlTestPayload("image/jpeg", jpeg.data());
    item->customPasteBoard = withJpeg;
    EXPECT_EQ(item->customPasteBoardImage->size(), QSize(3, 2));
    EXPECT_FALSE(item->customPasteBoardCannotPreview.get());

    // The document is set again to bring the notice back, so that the text set next has something
    // to clear.
    item->customPasteBoard = voiceControlTestPayload("application/pdf", pdf);
    item->customPasteBoard = voiceControlTestPayload("text/plain", "Hi");
    EXPECT_FALSE(item->customPasteBoardCannotPreview.get());
}

TEST_F(VoiceControlCommandItemTest, PasteTextIsStoredAsRichAndPlainTextAndReadBack) {
    auto item = customItem();
    item->customPasteTextAttrString = Dictation::AttributedText::plain("Kind regards");
    // The text is stored as two entries, the rich form first and the plain form second, in the
    // same shape as a clipboard payload.
    const QVariantList stored = item->rawItem->customProperty("customPasteText").toList();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].toMap().value("CustomPasteBoardType"), "text/html");
    EXPECT_EQ(stored[1].toMap().value("CustomPasteBoardData"), QVariant(QString("Kind regards")));

    // A second wrapper on the same raw item has only the stored property to go by, so this shows
    // the text survives being written and read again.
    VoiceControlCommandItem again(item->rawItem);
    EXPECT_EQ(again.customPasteTextAttrString->plainText(), "Kind regards");
}

TEST_F(VoiceControlCommandItemTest, ApplicationEntriesNameTheAnyApplicationScopeAndKnownApplications) {
    // A missing identifier and the system-wide one mean the same. Both override the name "Given"
    // and the type app that were passed in.
    for (const std::optional<QString>& id : {std::optional<QString>(), std::optional<QString>(Dictation::kSystemWideScope)}) {
        const auto entry = VoiceControlApplicationEntry::make(QString("Given"), id, std::nullopt,
                                                              VoiceControlApplicationEntryType::app);
        EXPECT_EQ(entry.displayString, Platform::localized("CommandManager.anyApp"));
        EXPECT_EQ(entry.bundleID, Dictation::kSystemWideScope);
        EXPECT_EQ(entry.type, VoiceControlApplicationEntryType::global);
    }
    // With no desktop entry to consult, the given name and type are kept as they are.
    const auto unknown = VoiceControlApplicationEntry::make(QString("Kept"), QString("org.unknown"), std::nullopt,
                                                            VoiceControlApplicationEntryType::app);
    EXPECT_EQ(unknown.displayString, "Kept");
    EXPECT_EQ(unknown.type, VoiceControlApplicationEntryType::app);

    // Here no name is given, so "Mail" can only come from the desktop entry found by its
    // identifier.
    writeApplication("org.mail", "Name=Mail\n");
    EXPECT_EQ(VoiceControlApplicationEntry::make(std::nullopt, QString("org.mail"), std::nullopt,
                                                 VoiceControlApplicationEntryType::app).displayString, "Mail");
    // This entry lies in the separate folder, so its path is passed along for the name to be read
    // from.
    const QString path = writeApplication("org.atlas", "Name=Atlas\n", root() + "/elsewhere");
    EXPECT_EQ(VoiceControlApplicationEntry::make(std::nullopt, QString("org.atlas"), path,
                                                 VoiceControlApplicationEntryType::app).displayString, "Atlas");
}
