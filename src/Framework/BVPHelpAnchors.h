#pragma once

// Anchors into the pane's help book: one per page (BVPPanel::helpAnchor),
// BVPHelpAnchor<anchor> as the page manifest (BVPPages.def) names it, and the
// further anchors that pages open themselves.

#define BVP_PAGE(page, navKeys, anchor, anchorText, ...) inline constexpr char BVPHelpAnchor##anchor[] = anchorText;
#include "Framework/BVPPages.def"
#undef BVP_PAGE

inline constexpr char BVPHelpAnchorAlternatePointerControlMethods[] = "brivel-alternate-pointer-control";
