#pragma once

// Reading a property the view layer keeps on a widget with setProperty (its
// names start with "vistra"; no class declares them). QObject::property first
// looks the name up among every property the object's classes declare, a
// widget's many, before its dynamic ones; most widgets never get most of
// ours, and the renderer and the accessibility factory ask for them on every
// widget they meet.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QVariant>

namespace Vistra {

inline QVariant dynamicProperty(const QObject* object, const char* name) {
    const QList<QByteArray> names = object->dynamicPropertyNames();
    for (const QByteArray& set : names)
        if (set == name) return object->property(name);
    return {};
}

} // namespace Vistra
