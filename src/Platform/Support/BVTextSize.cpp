/*
 * Takes the answer from the desktop entry's dynamicType field.
 */
#include "Platform/Support/BVTextSize.h"

#include "Platform/DesktopEntry.h"

bool BVSettingsApplicationSupportsDynamicType(const Platform::DesktopEntry& application) {
    return application.dynamicType;
}
