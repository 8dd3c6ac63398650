#pragma once

#include "Platform/Support/BVField.h"

#include <QString>

// The row model of one background sound. Every field announces each
// assignment, also of the value it holds; no field tells anyone else.
class BVPBackgroundSoundListEntry : public BVFieldOwner {
public:
    explicit BVPBackgroundSoundListEntry(QObject* parent = nullptr) : BVFieldOwner(parent) {}

    BVField<QString> name{this, QString(), {}, BVFieldTells::onEveryAssignment};
    BVField<bool> isDownloading{this, false, {}, BVFieldTells::onEveryAssignment};
    BVField<bool> isDownloaded{this, false, {}, BVFieldTells::onEveryAssignment};
    BVField<QString> soundID{this, QString(), {}, BVFieldTells::onEveryAssignment};
    BVField<float> downloadProgress{this, 0.0f, {}, BVFieldTells::onEveryAssignment};
    BVField<QString> downloadSize{this, QString(), {}, BVFieldTells::onEveryAssignment};
    BVField<QString> nameWithSize{this, QString(), {}, BVFieldTells::onEveryAssignment};
};
