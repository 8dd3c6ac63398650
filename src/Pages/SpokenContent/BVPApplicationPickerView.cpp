#include "Pages/SpokenContent/BVPApplicationPickerView.h"

#include "Pages/SpokenContent/BVPSpokenContentPronunciationModel.h"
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
#include <algorithm>

using namespace Vistra;

std::optional<BVPApplicationPickerEntry> BVPApplicationPickerEntry::make(const QString& path) {
    const QFileInfo info(path);
    const QString id = Platform::DesktopEntry::idOf(info.fileName());
    if (id.isEmpty()) return std::nullopt;
    if (info.isSymLink() || !info.exists()) return std::nullopt;
    BVPApplicationPickerEntry entry{id, path, {}, {}};
    const auto desktop = Platform::DesktopEntry::read(path);
    if (desktop) entry.name = desktop->name;
    if (entry.name.isEmpty()) entry.name = info.fileName();
    entry.image = Platform::DesktopEntry::iconImage(desktop ? desktop->icon : QString());
    return entry;
}

bool BVPApplicationPickerEntry::operator==(const BVPApplicationPickerEntry& other) const {
    return applicationIdentifier == other.applicationIdentifier && path == other.path && name == other.name &&
           image.cacheKey() == other.image.cacheKey();
}

void BVPApplicationPickerView::State::insert(const QString& path) {
    auto entry = BVPApplicationPickerEntry::make(path);
    if (!entry || applications->count(path)) return;
    auto all = applications.get();
    all.emplace(path, std::move(*entry));
    applications = std::move(all);
}

void BVPApplicationPickerView::State::discover() {
    const Platform::ServicePaths& paths = Platform::Services::current().paths();
    auto all = applications.get();
    auto add = [&all](const QString& path) {
        if (all.count(path)) return;
        if (auto entry = BVPApplicationPickerEntry::make(path)) all.emplace(path, std::move(*entry));
    };
    const QString fileManager = Platform::DesktopEntry::fileName(QString::fromLatin1(kFileManagerIdentifier));
    for (const QString& folder : Platform::DesktopEntry::applicationFolders(paths)) {
        const QString candidate = QDir(folder).filePath(fileManager);
        if (QFileInfo::exists(candidate)) {
            add(candidate);
            break;
        }
    }
    for (const QString& folder : Platform::DesktopEntry::applicationFolders(paths)) {
        const QDir dir(folder);
        if (!dir.exists()) continue;
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            add(dir.filePath(name));
    }
    applications = std::move(all);
}

void BVPApplicationPickerView::State::chooseOther() {
    Platform::OpenPanelOptions options;
    options.nameFilters = {QStringLiteral("%1 (*.desktop)").arg(Platform::localized("spokenContent.pronunciations.application.fileType"))};
    const QStringList folders = Platform::DesktopEntry::applicationFolders(Platform::Services::current().paths());
    if (!folders.isEmpty()) options.directory = folders.first();
    QPointer<State> self(this);
    Platform::Services::current().filePanels().runOpenPanel(
        QApplication::activeWindow(), options, [self](std::optional<QStringList> paths) {
            if (self && paths && !paths->isEmpty()) self->insert(paths->first());
        });
}

View BVPApplicationPickerView::content(State& state) const {
    std::vector<const BVPApplicationPickerEntry*> sorted;
    for (const auto& [path, entry] : state.applications.get()) sorted.push_back(&entry);
    QCollator collator;  // the locale's order; digits are not read as numbers
    std::stable_sort(sorted.begin(), sorted.end(), [&collator](const auto* a, const auto* b) {
        return collator.compare(a->name, b->name) < 0;
    });
    std::vector<PickerItem> items{Option(LocalizedString("spokenContent.pronunciations.application.all"),
                                         BVPSpokenContentPronunciationModel::allApplicationsValue())};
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
    const BVPApplicationPickerView self = *this;
    return StateObject<State>([] { return std::make_unique<State>(); },
                              [self](State& state) { return self.content(state); });
}
