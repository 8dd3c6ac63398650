#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Vistra/View.h"

namespace Vistra {
class ScrollProxy;
}

// Tags a row with its navigation key: the key is its accessibility
// identifier, the lower-cased key its scroll identity. While the search
// highlight is on, the row flashes when the revealed key names it; when the
// revealed row leaves the screen the reveal ends.
Vistra::View BVPID(const Vistra::View& row, const AnyNavKey& key);
// The same for a key composed at run time ("AX_FONT_SIZE_APP_SETTING." + name).
Vistra::View BVPID(const Vistra::View& row, const QString& keyText);

// Scrolls a sheet's form to the row of a revealed key and gives the row's
// control the focus (nothing for an empty key).
void scrollTo(const QString& key, const Vistra::ScrollProxy& proxy, const QString& trigger);
