#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// The desktop's shared font list: the families installed on this machine, by
// name, in the order the font database gives them. Asked anew on every call,
// so fonts installed while the pane runs show up the next time a list is
// built; while the installed services script their font faces (tests), the
// scripted families are the whole list.
class FontManager {
public:
    // Plain family names: the font database tags a family that several
    // foundries make with its foundry ("C059 [urw]"); lists show, and
    // settings store, the family name alone, once.
    static QStringList availableFontFamilies();

    // The family name without a trailing foundry tag ("C059 [urw]": "C059").
    static QString plainFamilyName(const QString& family);
    // The names with their foundry tags removed, each once, in their order.
    static QStringList plainFamilyNames(const QStringList& families);
};

} // namespace Platform
