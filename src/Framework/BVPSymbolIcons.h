#pragma once

#include <QIcon>
#include <QString>

// Icons for the symbol names pages use ("plus", "minus", "ellipsis.circle",
// "battery.50", …) and for the pages' own icon types
// ("com.orvelle.accessibility-settings.icon.zoom",
// "com.orvelle.graphic-icon.sound", the voice assistant's "com.orvelle.ovik").
// One table maps each name to a desktop icon-theme name where one fits and to
// a drawing of ours under ":/Icons/"; a page family adds the symbols it uses
// to that table (and its drawings to resources/Icons/; a page's own drawing,
// page.<page>.svg, lies in its family folder and is bundled under :/Icons/).
//
//   BVPSymbolIcons::icon(QStringLiteral("ellipsis.circle"))
namespace BVPSymbolIcons {

// The installed icon theme's icon for the name's mapped theme name, else our
// drawing, else the placeholder; the first placeholder for each name is
// logged.
QIcon icon(const QString& name);
// The same without the placeholder: a null icon when nothing is found.
QIcon find(const QString& name);
// Whether the table has the name.
bool isKnown(const QString& name);
// The desktop icon-theme name mapped to the name; empty where none fits.
QString themeName(const QString& name);
// What a name without an icon shows: a dashed frame around a question mark.
QIcon placeholder();

} // namespace BVPSymbolIcons
