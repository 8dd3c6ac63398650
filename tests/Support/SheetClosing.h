#pragma once

// Every way a user closes a sheet, for sweeps that close each sheet each way.

#include "Platform/Localization.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QWidget>

enum class Closing { okOrDone, cancel, escape, windowClosing };
inline constexpr Closing kClosings[] = {Closing::okOrDone, Closing::cancel, Closing::escape, Closing::windowClosing};

// "OK or Done", "Cancel", "Escape", "the window closing".
const char* closingName(Closing closing);

// Closes sheet by closing alone, as the user does (Escape is the key,
// pressed where the sheet's focus is), and leaves what that leaves open;
// answers false where the sheet has no such way.
bool closeSheetOnly(Vistra::Inspector& sheet, Closing closing);

// Closes the sheet open over host by closing, then leaves what stays open
// (an alert the closing raised, a dialog) with Escape; answers false where
// the sheet has no such way (no Cancel button, no default button).
bool closeSheet(Vistra::HostingWidget& host, Closing closing);

// Whether w is a button that cancels the sheet or dialog it is in: named
// "AX_CANCEL", titled Cancel, or pressed by Escape.
inline bool isSheetCancelButton(const QWidget* w) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && (button->objectName() == QLatin1String("AX_CANCEL") ||
                      button->text() == Platform::localized(QStringLiteral("global.button.cancel")) ||
                      button->shortcut() == QKeySequence(Qt::Key_Escape));
}

// The shown button of window that cancels it (isSheetCancelButton): null
// when none.
inline QAbstractButton* sheetCancelButton(QWidget* window) {
    if (!window) return nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && isSheetCancelButton(button)) return button;
    return nullptr;
}

// The hosting widget of a page: itself, or the one inside it.
Vistra::HostingWidget* hostOf(QWidget* page);
