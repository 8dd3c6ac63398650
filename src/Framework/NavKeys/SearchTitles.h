#pragma once

#include "Framework/NavKeys/SearchTitle.h"

#include <QString>
#include <optional>

// The search title of a navigation key (its case name), from the title lists
// of the pages (BVPPanel::searchTitles), the pages in their order; none for a
// key that no page lists for search.
std::optional<SearchTitle> searchTitle(const QString& keyText);
