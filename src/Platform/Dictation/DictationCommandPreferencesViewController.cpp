/*
 * Gets the controller through perServices, so callers under the same services share its view and
 * counts.
 */
#include "Platform/Dictation/DictationCommandPreferencesViewController.h"

#include "Platform/ServicesBound.h"

namespace Platform::Dictation {

DictationCommandPreferencesViewController& DictationCommandPreferencesViewController::shared() {
    return perServices<DictationCommandPreferencesViewController>();
}

} // namespace Platform::Dictation
