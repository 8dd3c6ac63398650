#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The symbols a phrase category may use, in the order the grid shows them
// and a new category is offered one, and their spoken names.
struct CategorySymbolSource {
    static const QStringList& allSymbolImageNames();
    // The first name of the list not in excluded; empty when all are.
    static QString firstAvailableSymbol(const QSet<QString>& excluded);
    // The localised "liveSpeech.symbolName.<name>"; empty for no name.
    static QString accessibilityName(const QString& symbol);
};
