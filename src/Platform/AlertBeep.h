#pragma once

namespace Platform {

// The alert beep of a refused input. Each is counted under the installed
// services (for tests); a real one sounds only where a display is.
void playAlertBeep();
int alertBeepCount();

} // namespace Platform
