/*
 * Shows search matches as a list, or a single line of text when there are none, and reports the
 * user's choice by signal. showResults() refills the list and stores each entry's key with its
 * row; a click, Return in the list or chooseCurrent() sends that key out through chosen(). The key
 * filter on the list turns Escape into cancelled(). Neither signal hides the widget here: that
 * takes a call to dismiss().
 */
#include "Host/Lib/SearchResults.h"

#include "Platform/Localization.h"
#include "Vistra/ShownName.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace Host {

namespace {
constexpr int kSearchKeyRole = Qt::UserRole;
constexpr int kSearchListRowsShown = 8;
// Characters of a query the no-match line repeats; a longer query shows its
// beginning and end around an ellipsis, read whole.
constexpr int kQueryCharactersShown = 40;
} // namespace

SearchResults::SearchResults(QWidget* parent) : QWidget(parent), _list(new QListWidget), _empty(new QLabel) {
    setObjectName(QStringLiteral("searchResults"));
    _list->setObjectName(QStringLiteral("searchResultsList"));
    _list->setAccessibleName(Platform::localized("host.search.results.accessibleName"));
    _list->setSelectionMode(QAbstractItemView::SingleSelection);
    _list->setUniformItemSizes(true);
    // Lets eventFilter() see Return and Escape before the list handles them.
    _list->installEventFilter(this);
    _empty->setObjectName(QStringLiteral("searchNoResults"));
    _empty->setTextFormat(Qt::PlainText);
    _empty->setWordWrap(true);
    // The line wraps in the width it is given and never asks for more: a
    // long query does not widen the window.
    _empty->setMinimumWidth(1);
    _empty->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _empty->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 4);
    layout->addWidget(_list);
    layout->addWidget(_empty);
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The key is copied out of the item first, so a receiver may call dismiss(), which deletes
        // the items.
        if (item) Q_EMIT chosen(item->data(kSearchKeyRole).toString());
    });
    hide();
}

void SearchResults::showResults(const QString& query, const std::vector<SearchEntry>& matches) {
    // Clearing also drops the current row, so after each new query currentKey() falls back to the
    // first match.
    _list->clear();
    for (const SearchEntry& entry : matches) {
        auto* item = new QListWidgetItem(entry.label(), _list);
        item->setData(kSearchKeyRole, entry.key);
    }
    const bool found = !matches.empty();
    _list->setVisible(found);
    _empty->setVisible(!found);
    if (found) {
        // Rows share one height, so the first stands for all; the floor of 1 covers a size hint of
        // zero or less. With 12 matches, 20-pixel rows and a frame of 1, the height is 8 * 20 + 2
        // + 2 = 164, and the other four rows are reached by scrolling.
        const int rowHeight = std::max(_list->sizeHintForRow(0), 1);
        const int rows = std::min(int(matches.size()), kSearchListRowsShown);
        _list->setFixedHeight(rows * rowHeight + 2 * _list->frameWidth() + 2);
        Vistra::showName(_empty, {});
    } else {
        const QString text = Platform::localized("host.search.noResults");
        Vistra::showName(_empty, Vistra::cutInTheMiddle(query.trimmed(), kQueryCharactersShown)
                                     .in([&text](const QString& shown) { return text.arg(shown); }));
    }
    show();
    if (!found) {
        QAccessibleEvent alert(_empty, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void SearchResults::dismiss() {
    _list->clear();
    _empty->clear();
    hide();
}

void SearchResults::moveCurrent(int delta) {
    const int count = _list->count();
    if (count == 0) return;
    const int from = _list->currentRow();
    // With five rows, row 3 moved by 4 stops at row 4. From no current row, a positive delta picks
    // row 0 and any other picks row 4, whatever its size.
    const int to = from < 0 ? (delta > 0 ? 0 : count - 1) : std::clamp(from + delta, 0, count - 1);
    _list->setCurrentRow(to);
}

std::optional<QString> SearchResults::currentKey() const {
    if (isHidden() || _list->count() == 0) return std::nullopt;
    // The fallback to the first row does not make it current, so a later moveCurrent(1) still
    // lands on row 0.
    const QListWidgetItem* item = _list->currentItem() ? _list->currentItem() : _list->item(0);
    return item->data(kSearchKeyRole).toString();
}

void SearchResults::chooseCurrent() {
    if (const auto key = currentKey()) Q_EMIT chosen(*key);
}

QStringList SearchResults::labels() const {
    QStringList out;
    for (int i = 0; i < _list->count(); ++i) out << _list->item(i)->text();
    return out;
}

bool SearchResults::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            Q_EMIT cancelled();
            // Returning true ends the event here, so the list does not act on the same key as
            // well.
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            chooseCurrent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Host

#include "moc_SearchResults.cpp"
