#pragma once

#include "Platform/Dictation/DictationCommandItem.h"

#include <QString>
#include <vector>

namespace Platform::Dictation {

// A group of commands as the command manager lists it.
struct DictationCommandGroup {
    QString identifier;
    QString name;
    std::vector<DictationCommandItemPtr> items;
};

using DictationCommandGroupPtr = std::shared_ptr<DictationCommandGroup>;

} // namespace Platform::Dictation
