#pragma once

#include "Vistra/View.h"

#include <QColor>
#include <QIcon>

#include <vector>

namespace Vistra {

// One entry of a picker: an option with its tag, a separator, or the title
// of an inner section.
struct PickerItem {
    enum Kind { Option, Separator, SectionTitle } kind = Option;
    LocalizedString title;
    QVariant tag;
    bool disabled = false;
    QColor swatch{};        // valid: a colour swatch shown before the title
    QString identifier{};   // the entry's accessibility identifier
    LocalizedString explanation{};  // a radio option's secondary text under its title
    QIcon icon{};           // an image shown before the title (16 points); the title stays its name
    bool operator==(const PickerItem& other) const;

    PickerItem withSwatch(const QColor& color) const;
    PickerItem withIcon(const QIcon& image) const;
    PickerItem withIdentifier(const QString& id) const;
    PickerItem withExplanation(LocalizedString text) const;
};

// Item data roles of a pop-up or inline picker's entries.
inline constexpr int kPickerItemIdentifierRole = Qt::UserRole + 1;

template <class T>
PickerItem Option(LocalizedString title, const T& tag, bool disabled = false) {
    return PickerItem{PickerItem::Option, std::move(title), QVariant::fromValue(tag), disabled};
}
inline PickerItem PickerSeparator() { return PickerItem{PickerItem::Separator, {}, {}, false}; }
inline PickerItem PickerSectionTitle(LocalizedString title) {
    return PickerItem{PickerItem::SectionTitle, std::move(title), {}, false};
}

// A choice of one option, shown by the environment's picker style: pop-up
// menu (default), radio group, segmented control or inline list. Tags may
// be of any type; the selection is the tag of the chosen option. A
// selection no option holds (a stored font this machine lacks, a number no
// version wrote) shows as itself, as a first entry of its own, until
// another option is chosen; no selection (an empty text, a null
// identifier) shows none. A picker made with unknownShowsNone() shows
// no option chosen for a selection no option holds instead.
class Picker : public View {
public:
    Picker(LocalizedString title, Binding<QVariant> selection, std::vector<PickerItem> items);
    template <class T>
    Picker(LocalizedString title, Binding<T> selection, std::vector<PickerItem> items)
        : Picker(std::move(title), selection.erased(), std::move(items)) {}
    // Views shown after the title (an explanation under a radio group's label).
    Picker details(std::vector<View> views) const;
    // A selection no option holds shows no option chosen (an empty pop-up,
    // no radio button checked) rather than an entry of its own; it is kept
    // as stored, nothing is written. The picker's accessible description
    // says that no option is chosen.
    Picker unknownShowsNone() const;
};

} // namespace Vistra
