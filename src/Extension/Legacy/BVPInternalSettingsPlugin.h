#pragma once

#include <QList>
#include <QString>

class QWidget;

// The optional internal-settings plug-in: a shared library at a fixed place
// below the system root (never taken from the environment or a caller) that
// exports
//
//   extern "C" QList<QWidget*> AccessibilityInternalSettingsAllViewControllers();
//
// Each widget answered is one page: its window title is the page's title and
// its "representedObject" property, when it holds an icon, image or pixmap,
// the page's icon. The caller owns the widgets.
inline constexpr char BVPInternalSettingsFunctionName[] = "AccessibilityInternalSettingsAllViewControllers";
inline constexpr char BVPInternalSettingsRepresentedObjectProperty[] = "representedObject";
using BVPInternalSettingsAllViewControllersFunction = QList<QWidget*> (*)();

namespace BVPInternalSettingsPlugin {

// The plug-in's folder below the installed services' system root.
QString bundlePath();
// The plug-in's library in that folder.
QString executablePath();
// Whether the library file is there.
bool executableExists();
// The plug-in's pages, made now; empty without the library or its function.
// The library is loaded once per path and never unloaded.
QList<QWidget*> allViewControllers();

} // namespace BVPInternalSettingsPlugin
