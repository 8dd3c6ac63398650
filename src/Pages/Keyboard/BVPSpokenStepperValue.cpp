#include "Pages/Keyboard/BVPSpokenStepperValue.h"

#include "Platform/Localization.h"

#include <QLocale>
#include <algorithm>

QString BVPSpokenStepperValue(const Vistra::LocalizedString& titleKey, double value, int digits,
                              const Vistra::LocalizedString& unitKey) {
    return Platform::localized("%1 (%2 %3)")
        .arg(titleKey.resolved(), QLocale().toString(value, 'f', std::max(0, digits)), unitKey.resolved());
}
