/*
 * Gives search the three shortcut keys, all found as the page; one AX_feature line stands for the
 * feature rows' keys.
 */
#include "Pages/General/ShortcutNavKeys.h"

std::vector<AnyNavKey> shortcutSearchKeys() { return anyKeys<ShortcutNavKeys>(); }

const std::vector<SearchTitleLine>& shortcutSearchTitles() {
    static const std::vector<SearchTitleLine> lines{
        {ShortcutNavKeys::AX_SHORTCUT_DESC, foundAsPage()},
        {ShortcutNavKeys::AX_SHORTCUT_FEATURES, foundAsPage()},
        {ShortcutNavKeys::AX_feature, foundAsPage()},
    };
    return lines;
}
