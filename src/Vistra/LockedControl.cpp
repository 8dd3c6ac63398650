#include "Vistra/LockedControl.h"

#include <QVariant>
#include <QWidget>

namespace Vistra {

bool isLockedControl(const QWidget* control) { return control && control->property(kLockedControlProperty).toBool(); }

} // namespace Vistra
