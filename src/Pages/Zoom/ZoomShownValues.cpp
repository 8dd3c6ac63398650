/*
 * Limits a stored factor to a page's range for showing, leaving the field itself unchanged.
 */
#include "Pages/Zoom/ZoomShownValues.h"

#include "Platform/Support/BVClampedStoredReal.h"

double zoomShownFactor(const BVField<double>& field, double minimum, double maximum) {
    return BVClampedStoredReal(field.key(), field.get(), minimum, maximum, field.defaultValue());
}
