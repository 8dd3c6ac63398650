/*
 * Wraps the content so that its environment's controlChanges is the noter from takeBack.
 */
#include "Framework/BVPSheetWrites.h"

#include "Vistra/Environment.h"

Vistra::View BVPSheetWrites(const Vistra::View& content, const BVSheetTakeBack& takeBack) {
    return content.environment([noter = takeBack.noter()](Vistra::Environment& env) { env.controlChanges = noter; });
}
