#pragma once

#include <optional>

// The media-accessibility preferences that media playback reads, in their own
// preference domain (not the accessibility domain).
namespace Platform::MediaAccessibility {

inline constexpr char domain[] = "com.orvelle.mediaaccessibility";
inline constexpr char preferDescriptiveVideoKey[] = "preferDescriptiveVideo";

// Whether playback prefers descriptive video (audio descriptions); none when
// nothing is stored. A stored value that is not a boolean reads as none and
// is logged (once per installed services).
std::optional<bool> copyPrefersDescriptiveVideo();
// False when the store refuses the write (management forces the key).
bool setPrefersDescriptiveVideo(bool prefers);
// Whether management forces the preference (its switch is then locked).
bool prefersDescriptiveVideoIsForced();

} // namespace Platform::MediaAccessibility
