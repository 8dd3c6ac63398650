/*
 * Holds the fixed list of symbols for phrase categories, picks the first one still free and looks
 * up spoken names. The list's order matters, as firstAvailableSymbol() walks it from the front.
 */
#include "Pages/LiveSpeech/CategorySymbolSource.h"

#include "Framework/BVPUtilities.h"

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QStringList& CategorySymbolSource::allSymbolImageNames() {
    static const QStringList names{
        QStringLiteral("house.fill"),
        QStringLiteral("graduationcap.fill"),
        QStringLiteral("studentdesk"),
        QStringLiteral("person.lanyardcard.fill"),
        QStringLiteral("building.2.fill"),
        QStringLiteral("dumbbell.fill"),
        QStringLiteral("creditcard.fill"),
        QStringLiteral("books.vertical.fill"),
        QStringLiteral("fork.knife"),
        QStringLiteral("wineglass.fill"),
        QStringLiteral("stethoscope"),
        QStringLiteral("pills.fill"),
        QStringLiteral("pawprint.fill"),
        QStringLiteral("gamecontroller.fill"),
        QStringLiteral("car.fill"),
        QStringLiteral("video.fill"),
        QStringLiteral("phone.fill"),
        QStringLiteral("party.popper.fill"),
        QStringLiteral("bed.double.fill"),
        QStringLiteral("book.fill"),
        QStringLiteral("heart.fill"),
        QStringLiteral("exclamationmark.bubble.fill"),
        QStringLiteral("questionmark.bubble.fill"),
        QStringLiteral("airplane"),
        QStringLiteral("train.side.front.car"),
        QStringLiteral("moon.fill"),
        QStringLiteral("sun.max.fill"),
        QStringLiteral("figure.2.and.child.holdinghands"),
        QStringLiteral("figure.2.left.holdinghands"),
    };
    return names;
}

// With "house.fill" and "studentdesk" excluded, the result is "graduationcap.fill", the earliest
// gap. Callers must expect an empty string once the whole list is excluded.
QString CategorySymbolSource::firstAvailableSymbol(const QSet<QString>& excluded) {
    for (const QString& name : allSymbolImageNames())
        if (!excluded.contains(name)) return name;
    return {};
}

QString CategorySymbolSource::accessibilityName(const QString& symbol) {
    if (symbol.isEmpty()) return {};
    // Passing an optional gives an optional back, so a name without a translation becomes an empty
    // string.
    return BVPLOCSTR(std::optional<QString>(QStringLiteral("liveSpeech.symbolName.") + symbol)).value_or(QString());
}
