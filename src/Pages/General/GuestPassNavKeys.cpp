/*
 * Offers search the guest page's one key, marked as found as the page, not by a row title.
 */
#include "Pages/General/GuestPassNavKeys.h"

std::vector<AnyNavKey> guestPassSearchKeys() { return anyKeys<GuestPassNavKeys>(); }

const std::vector<SearchTitleLine>& guestPassSearchTitles() {
    static const std::vector<SearchTitleLine> lines{
        {GuestPassNavKeys::UZ_YPQWS_LXOD, foundAsPage()},
    };
    return lines;
}
