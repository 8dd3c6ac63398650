/*
 * Resolves the label once, at construction, and later combines that text with the colour and
 * identifier into a picker entry.
 */
#include "Controls/BVPColorLabel.h"

BVPColorLabel::BVPColorLabel(const Vistra::LocalizedString& labelKey, const QColor& color, const QString& axID)
    : label(labelKey.resolved()), color(color), axID(axID) {}

Vistra::PickerItem BVPColorLabel::option(const QVariant& tag, bool disabled) const {
    return Vistra::PickerItem{Vistra::PickerItem::Option, Vistra::verbatim(label), tag, disabled}
        .withSwatch(color)
        .withIdentifier(axID);
}
