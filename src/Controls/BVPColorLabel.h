#pragma once

#include "Vistra/LocalizedString.h"
#include "Vistra/Picker.h"

#include <QColor>

// An entry of a colour picker: its label after a swatch of its colour (24 by
// 12 points, framed by a thin line in the tertiary text colour of the
// appearance it is drawn in), with its own accessibility identifier.
struct BVPColorLabel {
    QString label;
    QColor color;
    QString axID;

    BVPColorLabel(const Vistra::LocalizedString& labelKey, const QColor& color, const QString& axID);

    // The picker entry that chooses tag.
    Vistra::PickerItem option(const QVariant& tag, bool disabled = false) const;
};
