#pragma once

// Every navigation-key enumeration of the pane, with each page's search keys
// and titles, for search and for code that speaks about all pages at once:
// the navigation-key header of each page of the page manifest
// (Framework/BVPPages.def), kept in the page's family folder, in the
// manifest's order. The build writes these #include lines from the manifest
// (cmake/BrivelPages.cmake), as the preprocessor cannot make an #include.

#include "Framework/NavKeys/PageNavKeys.inc"
