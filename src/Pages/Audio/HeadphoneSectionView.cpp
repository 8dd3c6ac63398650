/*
 * Picks one of three views by the number of entries passed in: an empty group, one pair's settings
 * in place, or a section of rows. The sheet has no flag of its own; the model's
 * headphoneSheetHeadphones drives it, so a row's button opens it by storing its entry there, and
 * closing it stores null. Both the list and the single form use rowKey, so one navigation key
 * reaches a pair in either.
 */
#include "Pages/Audio/HeadphoneSectionView.h"

#include "Controls/BVPID.h"
#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Pages/Audio/AudioNavKeys.h"
#include "Pages/Audio/HeadphoneSettingsView.h"
#include "Vistra/Button.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"

using namespace Vistra;

namespace {
// The host's large form icon size, which device pictures use.
constexpr int kHeadphoneRowIconSize = 32;

// The button's closure holds the shared entry, so a click hands the model this same object even if
// the list has been refreshed since the row was built. The row's id is the device address, not the
// name, since two pairs may share a name.
View headphoneRow(BVPAudioViewModel& model, const std::shared_ptr<BVPCustomizableHeadphoneListEntry>& entry) {
    BVPAudioViewModel* m = &model;
    const View picture = entry->image.get().isNull() ? Image(QStringLiteral("audio-headphones"), kHeadphoneRowIconSize)
                                                     : Image(entry->image.get(), kHeadphoneRowIconSize);
    const View button = Button(verbatim(entry->name.get()), [m, entry] { m->headphoneSheetHeadphones = entry; })
                            .buttonStyle(ButtonStyle::Borderless)
                            .navigationKey(HeadphoneSectionView::rowKey(model, *entry));
    const View row = HStack{picture, button, Spacer()}.alignment(Alignment::Center);
    return BVPObserved(entry.get(), row.id(entry->deviceAddress.get()));
}
} // namespace

QString HeadphoneSectionView::rowKey(const BVPAudioViewModel& model, const BVPCustomizableHeadphoneListEntry& entry) {
    return model.headPhonesDirectLinkPrefix + entry.deviceAddress.get();
}

View HeadphoneSectionView::body() const {
    if (headphoneListEntries.empty()) return Group{};
    if (headphoneListEntries.size() == 1) {
        BVPCustomizableHeadphoneListEntry& only = *headphoneListEntries.front();
        return BVPObserved(&only, BVPID(Group{HeadphoneSettingsView{only}}, rowKey(model, only)));
    }
    // The manager's heading, shown as it comes (an empty one shows none).
    const QString& heading = model.headphoneSectionTitle.get();
    std::vector<View> rows;
    for (const auto& entry : headphoneListEntries) rows.push_back(headphoneRow(model, entry));
    BVPAudioViewModel* m = &model;
    // Derived from the pointer, so a write of true is ignored: it names no pair to show. A write
    // of false clears the pair.
    const Binding<bool> presented(m, [m] { return m->headphoneSheetHeadphones.get() != nullptr; },
                                  [m](const bool& shown) {
                                      if (!shown) m->headphoneSheetHeadphones = nullptr;
                                  });
    const auto sheetContent = [m]() -> View {
        // Read from the model when the content is built, and checked, since the pair may have been
        // cleared by then.
        const auto shown = m->headphoneSheetHeadphones.get();
        if (!shown) return Group{};
        return BVPObserved(shown.get(), HeadphoneSettingsSheet{shown});
    };
    Section section(std::move(rows));
    if (!heading.isEmpty())
        section = section.header(BVPSectionHeader(verbatim(heading), AudioNavKeys::headphones, BVPSectionHeaderStyle::headline));
    return section
        .sheet(presented, sheetContent, SheetOptions{true})
        // Fewer than two pairs: the list goes, and its sheet ends with it.
        .onDisappear([m] { m->headphoneSheetHeadphones = nullptr; });
}

View HeadphoneSettingsSheet::body() const {
    // The sheet holds its pair: a refresh that drops the pair from the list
    // leaves the sheet showing it until it closes.
    const std::shared_ptr<BVPCustomizableHeadphoneListEntry> entry = headphones;
    // HeadphoneSettingsView holds a plain reference, so the form's closure carries a shared
    // pointer that keeps the object alive.
    return BVPSheetToolbar(BVPSheetForm([entry] { return View(HeadphoneSettingsView{*entry}); }), [] {}, true);
}
