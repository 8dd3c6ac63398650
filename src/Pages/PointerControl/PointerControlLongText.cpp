/*
 * Shortens long names for display and keeps the full text reachable through the tooltip and the
 * accessible name, for both Vistra views and Qt labels.
 */
#include "Pages/PointerControl/PointerControlLongText.h"

#include "Framework/BVPUtilities.h"
#include "Vistra/LocalizedString.h"

#include <QLabel>

QString pointerShownText(const QString& text) { return stringByMiddleTruncatingToLen(text, kPointerShownTextLength); }

Vistra::View pointerWholeTextOn(const Vistra::View& view, const QString& text) {
    // Unshortened text already names the view in full.
    if (pointerShownText(text) == text) return view;
    return view.accessibilityLabel(Vistra::verbatim(text)).help(Vistra::verbatim(text));
}

void pointerShowText(QLabel* label, const QString& text) {
    const QString shown = pointerShownText(text);
    label->setText(shown);
    // An empty string clears the tooltip a reused label may have from a longer name.
    label->setToolTip(shown == text ? QString() : text);
    label->setAccessibleName(text);
}
