/*
 * Builds a table cell in which the switch name takes the spare width and the action title sits
 * right-aligned beside it.
 */
#include "Pages/SwitchControl/BVPSwitchConfigurationTableCellView.h"

#include <QHBoxLayout>

BVPSwitchConfigurationTableCellView::BVPSwitchConfigurationTableCellView(QWidget* parent)
    : QWidget(parent), _switchTitle(new QLabel(this)), _actionTitle(new QLabel(this)) {
    setObjectName(QStringLiteral("switchConfigurationCell"));
    _switchTitle->setObjectName(QStringLiteral("switchTitle"));
    _actionTitle->setObjectName(QStringLiteral("actionTitle"));
    // A long name is cut short before the action is.
    _switchTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The Ignored policy would let the name shrink away entirely, so this keeps 40 pixels of it.
    _switchTitle->setMinimumWidth(40);
    _actionTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(_switchTitle, 1);
    layout->addWidget(_actionTitle);
}

#include "moc_BVPSwitchConfigurationTableCellView.cpp"
