#pragma once

#include "Host/Lib/SettingsSearch.h"

#include <QWidget>
#include <optional>

class QLabel;
class QListWidget;

namespace Host {

// What the window's search found, under the search field: a list of
// "page › setting" results to choose with the arrow keys and Return or with
// the pointer, or, when nothing matches, a label that says so (announced to
// assistive technology). Hidden while there is no query.
class SearchResults : public QWidget {
    Q_OBJECT
public:
    explicit SearchResults(QWidget* parent = nullptr);

    // Shows the matches of query (none: the empty label).
    void showResults(const QString& query, const std::vector<SearchEntry>& matches);
    void dismiss();

    // Moves the current result by delta rows (clamped); from no current row,
    // down picks the first.
    void moveCurrent(int delta);
    // The key of the current result, else of the first; none without results.
    std::optional<QString> currentKey() const;
    // Chooses the current result (or the first), as Return does.
    void chooseCurrent();

    QListWidget* list() const { return _list; }
    QLabel* emptyLabel() const { return _empty; }
    QStringList labels() const;

Q_SIGNALS:
    // A result was chosen: its key is to be revealed.
    void chosen(const QString& key);
    // Escape in the list: the search is given up, focus goes back to the field.
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* _list;
    QLabel* _empty;
};

} // namespace Host
