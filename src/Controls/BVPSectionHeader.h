#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Vistra/LocalizedString.h"
#include "Vistra/View.h"

#include <optional>

// How a section's title is set: in the body font, or in the headline font
// of pages that set their section titles apart.
enum class BVPSectionHeaderStyle { plain, headline };

// A section's header: its title tagged with the section's navigation key (so
// a search reveals the section), and optionally a line of secondary text
// under the title that says what the section holds.
Vistra::View BVPSectionHeader(const Vistra::LocalizedString& title, const AnyNavKey& navKey,
                              BVPSectionHeaderStyle style = BVPSectionHeaderStyle::plain,
                              const std::optional<Vistra::LocalizedString>& detail = std::nullopt);
