#pragma once

#include "Platform/PropertyList.h"
#include "Platform/Services.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>

// The preference files of the installed services as they lie on the disk:
// every "*.plist" below the preference and container homes, path -> bytes.
using PreferenceFileBytes = std::map<QString, QByteArray>;

inline PreferenceFileBytes preferenceFileBytes() {
    const Platform::ServicePaths& paths = Platform::Services::current().paths();
    PreferenceFileBytes files;
    for (const QString& root : {paths.preferenceHome, paths.containerHome}) {
        if (root.isEmpty()) continue;
        QDirIterator it(root, {QStringLiteral("*.plist")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) files[QDir::cleanPath(path)] = file.readAll();
        }
    }
    return files;
}

// A file's keys as written (none for a file that does not read).
inline QVariantMap preferenceFileKeys(const QByteArray& bytes) {
    const Platform::PlistResult read = Platform::PropertyList::isBinary(bytes) ? Platform::PropertyList::readBinary(bytes)
                                                                                : Platform::PropertyList::read(bytes);
    return read.ok() ? read.value.toMap() : QVariantMap();
}

// What differs between two looks at the files: "<file name>/<key>" for each
// key added, changed or removed, and "<file name>" alone for a file whose
// bytes differ with the same values (or that came or went empty).
inline QStringList preferenceFileChanges(const PreferenceFileBytes& before, const PreferenceFileBytes& after) {
    QStringList changes;
    QStringList paths;
    for (const auto& [path, bytes] : before) paths << path;
    for (const auto& [path, bytes] : after)
        if (!before.count(path)) paths << path;
    for (const QString& path : paths) {
        const auto was = before.find(path);
        const auto now = after.find(path);
        const QByteArray wasBytes = was == before.end() ? QByteArray() : was->second;
        const QByteArray nowBytes = now == after.end() ? QByteArray() : now->second;
        if ((was == before.end()) == (now == after.end()) && wasBytes == nowBytes) continue;
        const QString name = QFileInfo(path).fileName();
        const QVariantMap a = preferenceFileKeys(wasBytes), b = preferenceFileKeys(nowBytes);
        QStringList keys = a.keys();
        for (const QString& key : b.keys())
            if (!a.contains(key)) keys << key;
        QStringList changed;
        for (const QString& key : keys)
            if (a.contains(key) != b.contains(key) || !Platform::PropertyList::equal(a.value(key), b.value(key)))
                changed << name + u'/' + key;
        changes << (changed.isEmpty() ? QStringList{name} : changed);
    }
    return changes;
}
