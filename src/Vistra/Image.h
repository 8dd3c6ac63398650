#pragma once

#include "Vistra/View.h"

#include <QIcon>

namespace Vistra {

// An icon by name (the desktop icon theme, then the bundled icons). Give it
// an accessibility label when it means something; otherwise it is decoration.
class Image : public View {
public:
    explicit Image(const QString& name, int size = 16);
    // An icon the caller found (a symbol of the page framework's lookup).
    explicit Image(const QIcon& icon, int size = 16);
};

} // namespace Vistra
