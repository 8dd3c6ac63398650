#pragma once

// Every way a user closes a sheet, for sweeps that close each sheet each way.

#include "Vistra/HostingWidget.h"

#include <QWidget>

enum class Closing { okOrDone, cancel, escape, windowClosing };
inline constexpr Closing kClosings[] = {Closing::okOrDone, Closing::cancel, Closing::escape, Closing::windowClosing};

// "OK or Done", "Cancel", "Escape", "the window closing".
const char* closingName(Closing closing);

// Closes the sheet open over host by closing, then leaves what stays open
// (an alert the closing raised, a dialog) with Escape; answers false where
// the sheet has no such way (no Cancel button, no default button).
bool closeSheet(Vistra::HostingWidget& host, Closing closing);

// The hosting widget of a page: itself, or the one inside it.
Vistra::HostingWidget* hostOf(QWidget* page);
