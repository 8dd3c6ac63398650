#pragma once

#include <QStringList>

namespace Platform {

// The desktop's shared font list: the families installed on this machine, by
// name, in the order the font database gives them. Asked anew on every call,
// so fonts installed while the pane runs show up the next time a list is
// built.
class FontManager {
public:
    static QStringList availableFontFamilies();
};

} // namespace Platform
