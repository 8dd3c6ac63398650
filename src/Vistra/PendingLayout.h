#pragma once

namespace Vistra {

// Lays out what recent changes asked to be laid out (Qt's posted layout
// requests), as a shown window does before it paints: for a picture or a
// measurement taken before the event loop has run. Each pass may ask for
// another (wrapped text takes its height from the width it is given); a few
// passes suffice.
void layOutPending();

} // namespace Vistra
