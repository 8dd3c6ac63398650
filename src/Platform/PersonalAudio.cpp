/*
 * Makes a tuning only once the installed settings accept its level and shape, with transparency
 * use left off.
 */
#include "Platform/PersonalAudio.h"

#include "Platform/Services.h"

namespace Platform {

std::optional<PersonalAudioConfiguration> PersonalAudioConfiguration::make(int level, int shape) {
    if (!Services::current().personalAudio().allowsConfiguration(level, shape)) return std::nullopt;
    return PersonalAudioConfiguration{level, shape, false};
}

} // namespace Platform
