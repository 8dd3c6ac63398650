/*
 * Offers applications in a sorted picker and lets the user add one from a file panel. When the
 * view appears, discover reads desktop entries off the main thread and merges them in batches on
 * it, while insert adds a single chosen path. Both routes read through readApplication and replace
 * the published map as a whole, from which content builds the options.
 */
#include "Pages/SpokenContent/BVPApplicationPickerView.h"

#include "Pages/SpokenContent/BVPSpokenContentPronunciationModel.h"
#include "Platform/ApplicationDiscovery.h"
#include "Platform/DesktopEntry.h"
#include "Platform/FilePanels.h"
#include "Platform/Localization.h"
#include "Platform/Services.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/StateObject.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <algorithm>

using namespace Vistra;

namespace {

// An entry as the discovery reads it off the main thread: everything but its
// image, which is made on the main thread from the entry's Icon value.
struct DiscoveredApplication {
    BVPApplicationPickerEntry entry;
    QString icon;
};

// Leaves the image empty and hands back the icon's name beside the entry, so it can run off the
// main thread. A file "foo.desktop" that doesn't parse still gives the id "foo" and the name
// "foo.desktop".
std::optional<DiscoveredApplication> readApplication(const QString& path, const QString& locale) {
    const QFileInfo info(path);
    const QString id = Platform::DesktopEntry::idOf(info.fileName());
    if (id.isEmpty()) return std::nullopt;
    // QFileInfo::exists follows links, so a link to a real file would pass it; the separate link
    // test is what turns links away.
    if (info.isSymLink() || !info.exists()) return std::nullopt;
    DiscoveredApplication found{{id, path, {}, {}}, {}};
    const auto desktop = Platform::DesktopEntry::read(path, locale);
    if (desktop) {
        found.entry.name = desktop->name;
        found.icon = desktop->icon;
    }
    // Covers an entry that parsed but has an empty name as well as one that didn't parse.
    if (found.entry.name.isEmpty()) found.entry.name = info.fileName();
    return found;
}

} // namespace

// Makes the image at once, unlike the discovery's worker, so call it on the main thread.
std::optional<BVPApplicationPickerEntry> BVPApplicationPickerEntry::make(const QString& path) {
    auto found = readApplication(path, Platform::DesktopEntry::currentLocale());
    if (!found) return std::nullopt;
    found->entry.image = Platform::DesktopEntry::iconImage(found->icon);
    return std::move(found->entry);
}

bool BVPApplicationPickerEntry::operator==(const BVPApplicationPickerEntry& other) const {
    return applicationIdentifier == other.applicationIdentifier && path == other.path && name == other.name &&
           image.cacheKey() == other.image.cacheKey();
}

void BVPApplicationPickerView::State::insert(const QString& path) {
    auto entry = BVPApplicationPickerEntry::make(path);
    // A path already listed keeps its present entry.
    if (!entry || applications->count(path)) return;
    auto all = applications.get();
    all.emplace(path, std::move(*entry));
    applications = std::move(all);
}

void BVPApplicationPickerView::State::discover() {
    if (_discovering) return;
    _discovering = true;
    const QStringList folders = Platform::DesktopEntry::applicationFolders(Platform::Services::current().paths());
    const QString fileManager = Platform::DesktopEntry::fileName(QString::fromLatin1(kFileManagerIdentifier));
    const QString locale = Platform::DesktopEntry::currentLocale();
    QSet<QString> known;
    // The worker gets its own copy of the known paths, so it never touches the published map,
    // which belongs to the main thread.
    for (const auto& [path, entry] : applications.get()) known.insert(path);
    // The folders are read off the main thread; the list fills in a batch at
    // a time, each entry's image made here.
    Platform::ApplicationEntryWalk walk;
    for (const QString& folder : folders) walk.firstOf << QDir(folder).filePath(fileManager);
    walk.folders = folders;
    Platform::discoverApplications<DiscoveredApplication>(
        this, std::move(walk),
        [locale, known](const QString& path, bool) mutable -> std::optional<DiscoveredApplication> {
            if (known.contains(path)) return std::nullopt;
            auto found = readApplication(path, locale);
            // Recording each path read means that the file manager, looked up first, is dropped
            // when the walk meets it again in its folder.
            if (found) known.insert(path);
            return found;
        },
        [this](std::vector<DiscoveredApplication> batch) {
            // Read afresh for each batch, so an entry the user added between two batches isn't
            // lost when the map is replaced.
            auto all = applications.get();
            for (DiscoveredApplication& found : batch) {
                // The worker's set dates from the start of the discovery, so a path inserted since
                // then can still arrive here.
                if (all.count(found.entry.path)) continue;
                found.entry.image = Platform::DesktopEntry::iconImage(found.icon);
                all.emplace(found.entry.path, std::move(found.entry));
            }
            // One assignment for the whole batch publishes one change instead of one for each
            // entry.
            applications = std::move(all);
        },
        [this] { _discovering = false; }, kDiscoveryBatchSize);
}

void BVPApplicationPickerView::State::chooseOther() {
    Platform::OpenPanelOptions options;
    options.nameFilters = {QStringLiteral("%1 (*.desktop)").arg(Platform::localized("spokenContent.pronunciations.application.fileType"))};
    const QStringList folders = Platform::DesktopEntry::applicationFolders(Platform::Services::current().paths());
    if (!folders.isEmpty()) options.directory = folders.first();
    // The view's state may be gone by the time the panel answers; the guarded pointer is then null
    // and the choice is dropped.
    QPointer<State> self(this);
    Platform::Services::current().filePanels().runOpenPanel(
        QApplication::activeWindow(), options, [self](std::optional<QStringList> paths) {
            if (self && paths && !paths->isEmpty()) self->insert(paths->first());
        });
}

View BVPApplicationPickerView::content(State& state) const {
    std::vector<const BVPApplicationPickerEntry*> sorted;
    // These pointers lead into the published map and hold only until it is replaced, so use them
    // within this call and don't capture them in a closure.
    for (const auto& [path, entry] : state.applications.get()) sorted.push_back(&entry);
    QCollator collator;  // the locale's order; digits are not read as numbers
    // The map runs in path order and the stable sort keeps that order among equal names, so two
    // applications with the same name don't swap places between builds.
    std::stable_sort(sorted.begin(), sorted.end(), [&collator](const auto* a, const auto* b) {
        return collator.compare(a->name, b->name) < 0;
    });
    std::vector<PickerItem> items{Option(LocalizedString("spokenContent.pronunciations.application.all"),
                                         BVPSpokenContentPronunciationModel::allApplicationsValue())};
    // The id is the value selected and the path tells options apart: "foo.desktop" in two folders
    // gives two options that both select "foo".
    for (const auto* entry : sorted)
        items.push_back(Option(verbatim(entry->name), entry->applicationIdentifier)
                            .withIdentifier(entry->path)
                            .withIcon(entry->image));
    State* s = &state;
    return VStack{View(Picker("spokenContent.pronunciations.application", selectedApplication, std::move(items)))
                      .navigationKey(QStringLiteral("AX_PRONUNCIATION_APPLICATION")),
                  View(Button("spokenContent.pronunciations.application.other", [s] { s->chooseOther(); }))
                      .navigationKey(QStringLiteral("AX_PRONUNCIATION_APPLICATION_OTHER"))}
        .alignment(Alignment::Trailing)
        .onAppear([s] { s->discover(); });
}

View BVPApplicationPickerView::body() const {
    // The closure takes a copy of the view, binding included, since it may run after this object
    // has gone.
    const BVPApplicationPickerView self = *this;
    return StateObject<State>([] { return std::make_unique<State>(); },
                              [self](State& state) { return self.content(state); });
}
