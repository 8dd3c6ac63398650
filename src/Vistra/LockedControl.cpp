/*
 * Reads the flag on the control itself; parents don't count, and null gives false.
 */
#include "Vistra/DynamicProperty.h"
#include "Vistra/LockedControl.h"

#include <QVariant>
#include <QWidget>

namespace Vistra {

bool isLockedControl(const QWidget* control) { return control && dynamicProperty(control, kLockedControlProperty).toBool(); }

} // namespace Vistra
