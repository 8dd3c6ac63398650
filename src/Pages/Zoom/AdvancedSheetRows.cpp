#include "Pages/Zoom/AdvancedSheetRows.h"

#include "Controls/BVPID.h"
#include "Vistra/Text.h"

using namespace Vistra;

