#pragma once

namespace Vistra {

// Posted on the local centre when a sheet's Cancel put preference files
// back (Environment::revertSheetWrites): what shows their values reads them
// again, also values no notice of their own announces.
inline constexpr char kSheetWritesRevertedNotification[] = "com.orvelle.brivel.sheetWritesReverted";

} // namespace Vistra
