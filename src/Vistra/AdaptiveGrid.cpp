/*
 * Lays child views out in equal-width columns whose number follows from the width at hand, and
 * puts off handing over the real items until the grid's widget first gets a show event. Until then
 * the element offers one empty view per item. The show event sets a flag in the node's state and
 * reports a change; an update that finds the flag set offers the items themselves. Children then
 * enter and leave through the layout, which measures and places them with one shared routine.
 */
#include "Vistra/AdaptiveGrid.h"

#include "Vistra/Element.h"

#include <QEvent>
#include <QLayout>

namespace Vistra {

namespace {

// Lays its items out in as many columns as fit the minimum item width.
class AdaptiveGridLayout final : public QLayout {
public:
    explicit AdaptiveGridLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    // takeAt shortens the list on each pass, which ends the loop. Deleting an item leaves its
    // widget alone.
    ~AdaptiveGridLayout() override {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }

    void setOptions(const GridOptions& options) {
        _options = options;
        invalidate();
    }
    void insertWidget(int index, QWidget* w) {
        addChildWidget(w);
        // An item takes its own size, centred in its cell, unless it expands.
        auto* item = new QWidgetItem(w);
        item->setAlignment(Qt::AlignCenter);
        _items.insert(std::clamp(index, 0, int(_items.size())), item);
        invalidate();
    }
    // n columns need n widths and n - 1 gaps, so one gap is added to the width before dividing.
    // With minimum 100 and spacing 10, a width of 320 gives 330 / 110 = 3 columns, and 319 gives
    // 2. A width too narrow for one column still gets one.
    int columnsFor(int width) const {
        const int step = std::max(1, _options.minimumItemWidth) + _options.columnSpacing;
        return std::max(1, (width + _options.columnSpacing) / step);
    }

    void addItem(QLayoutItem* item) override { _items.append(item); }
    int count() const override { return int(_items.size()); }
    // Answers null past the end, which is how QLayout's callers know to stop.
    QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    // One column at the minimum item width, so the height is that of all items stacked.
    QSize minimumSize() const override {
        const int width = std::max(1, _options.minimumItemWidth);
        return {width, heightForWidth(width)};
    }
    QSize sizeHint() const override {
        // Room for three columns.
        const int width = 3 * std::max(1, _options.minimumItemWidth) + 2 * _options.columnSpacing;
        return {width, heightForWidth(width)};
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    // Places the items (when place is true) and answers the height they take.
    int arrange(const QRect& rect, bool place) const {
        std::vector<QLayoutItem*> shown;
        // Empty items, such as those of hidden widgets, take no cell and leave no gap.
        for (QLayoutItem* item : _items)
            if (!item->isEmpty()) shown.push_back(item);
        // Without this return, the row spacing taken off at the end would make the height
        // negative.
        if (shown.empty()) return 0;
        const int columns = columnsFor(rect.width());
        const int spacing = _options.columnSpacing;
        int cell = (rect.width() - spacing * (columns - 1)) / columns;
        if (_options.maximumItemWidth > 0) cell = std::min(cell, _options.maximumItemWidth);
        cell = std::max(cell, 1);
        const int used = columns * cell + spacing * (columns - 1);
        // Centres what the columns leave over. At width 500, minimum 100, maximum 110 and spacing
        // 10, four cells of 117 shrink to 110, use 470 and start 15 in.
        const int left = rect.x() + std::max(0, (rect.width() - used) / 2);
        int y = rect.y();
        for (std::size_t first = 0; first < shown.size(); first += columns) {
            const std::size_t end = std::min(shown.size(), first + columns);
            int height = 0;
            for (std::size_t i = first; i < end; ++i) {
                QLayoutItem* item = shown[i];
                const int itemHeight = item->hasHeightForWidth() ? item->heightForWidth(cell) : item->sizeHint().height();
                height = std::max(height, itemHeight);
            }
            // Placing waits until the whole row is measured, since its cells share the tallest
            // item's height.
            if (place)
                for (std::size_t i = first; i < end; ++i)
                    shown[i]->setGeometry(QRect(left + int(i - first) * (cell + spacing), y, cell, height));
            y += height + _options.rowSpacing;
        }
        // The last row added a spacing that nothing follows.
        return y - _options.rowSpacing - rect.y();
    }

    QList<QLayoutItem*> _items;
    GridOptions _options;
};

struct GridState : NodeState {
    AdaptiveGridLayout* layout = nullptr;
    bool built = false;   // the items were asked for (the grid has shown)
};

// Asks for the items the first time the grid shows.
class FirstShowWatcher final : public QObject {
public:
    FirstShowWatcher(RenderNode* node, QWidget* grid) : QObject(grid), _node(node) { grid->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // Only the first show counts. The flag is set before the change is reported, so an
            // update it causes already sees it.
            watched->removeEventFilter(this);
            _node->stateAs<GridState>().built = true;
            _node->changed();
        }
        return false;
    }

private:
    // Not owned; it must still exist when the grid is first shown.
    RenderNode* _node;
};

class GridElement : public ElementBase<GridElement> {
public:
    std::vector<View> items;
    GridOptions options;
    // What the renderer shows: the items once the grid has shown, empty
    // slots before.
    mutable std::vector<View> shown;

    const char* typeName() const override { return "AdaptiveGrid"; }
    QWidget* create(RenderNode& node) const override {
        auto& s = node.stateAs<GridState>();
        auto* w = new QWidget;
        s.layout = new AdaptiveGridLayout(w);
        new FirstShowWatcher(&node, w);
        shown.assign(items.size(), View());
        return w;
    }
    void update(RenderNode& node, const Element* previous) const override {
        auto& s = node.stateAs<GridState>();
        shown = s.built ? items : std::vector<View>(items.size());
        auto* prev = static_cast<const GridElement*>(previous);
        // Setting options invalidates the layout, so it is done only on the first update or a real
        // difference. A new field in GridOptions that affects layout must be compared here too.
        if (!prev || prev->options.minimumItemWidth != options.minimumItemWidth ||
            prev->options.maximumItemWidth != options.maximumItemWidth ||
            prev->options.columnSpacing != options.columnSpacing || prev->options.rowSpacing != options.rowSpacing)
            s.layout->setOptions(options);
    }
    const std::vector<View>& children() const override { return shown; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        // Slots may hold empty views while the layout holds only placed widgets, so a slot number
        // is not a layout position.
        node.stateAs<GridState>().layout->insertWidget(presentChildrenBefore(node, slot), child);
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        node.stateAs<GridState>().layout->removeWidget(child);
    }
};

} // namespace

AdaptiveGrid::AdaptiveGrid(std::vector<View> items, GridOptions options) : View(std::make_shared<GridElement>()) {
    auto& e = editElement<GridElement>();
    e.items = std::move(items);
    e.options = options;
}

} // namespace Vistra
