#include "Vistra/LazyRows.h"

#include "Vistra/Element.h"

#include <QByteArrayView>
#include <QRandomGenerator>
#include <array>
#include <memory>

namespace Vistra {

namespace {

using RowMaker = std::function<View(std::size_t)>;

// Stands in for one row until the renderer makes it; never made itself.
class LazyRowElement final : public ElementBase<LazyRowElement> {
public:
    LazyRowElement(std::shared_ptr<const RowMaker> maker, std::size_t index, QString identity)
        : _maker(std::move(maker)), _index(index), _identity(std::move(identity)) {}

    const char* typeName() const override { return "LazyRow"; }
    QWidget* create(RenderNode&) const override { return new QWidget; }
    const QString* placeholderIdentity() const override { return &_identity; }
    View describePlaceholder() const override {
        View row = (*_maker)(_index);
        if (row.isEmpty() || rowIdentity(row) == _identity) return row;
        return row.id(_identity);
    }

private:
    std::shared_ptr<const RowMaker> _maker;
    std::size_t _index;
    QString _identity;
};

} // namespace

std::vector<View> LazyRows(std::size_t count, const std::function<QString(std::size_t)>& identity,
                           std::function<View(std::size_t)> row) {
    const auto maker = std::make_shared<const RowMaker>(std::move(row));
    // The stand-ins of a list of thousands, made on each render: one
    // allocation holds them all, each row's view sharing it.
    auto block = std::make_shared<std::vector<LazyRowElement>>();
    block->reserve(count);
    for (std::size_t i = 0; i < count; ++i) block->emplace_back(maker, i, identity(i));
    std::vector<View> rows;
    rows.reserve(count + 1);   // room for what a list adds after its rows (its bar), without a copy
    for (LazyRowElement& element : *block) rows.emplace_back(std::shared_ptr<const Element>(block, &element));
    return rows;
}

QUuid newRowIdentifier() {
    std::array<quint32, 4> random;
    QRandomGenerator::global()->fillRange(random.data(), qsizetype(random.size()));
    auto* bytes = reinterpret_cast<uchar*>(random.data());
    bytes[6] = uchar((bytes[6] & 0x0f) | 0x40);   // version 4
    bytes[8] = uchar((bytes[8] & 0x3f) | 0x80);   // the variant of RFC 4122
    return QUuid::fromRfc4122(QByteArrayView(bytes, qsizetype(sizeof random)));
}

} // namespace Vistra
