#pragma once

#include <QComboBox>
#include <QFont>
#include <QHash>
#include <QString>

namespace Vistra {

// A pop-up button as wide as its entries (it adjusts to its contents) that
// measures each entry's text once: the base class measures every entry
// again whenever one comes, which for a long list filling in a batch at a
// time is most of what each batch costs.
class MeasuredComboBox : public QComboBox {
public:
    explicit MeasuredComboBox(QWidget* parent = nullptr);
    QSize sizeHint() const override;

private:
    mutable QFont _measuredFont;
    mutable QHash<QString, int> _textWidths;
};

} // namespace Vistra
