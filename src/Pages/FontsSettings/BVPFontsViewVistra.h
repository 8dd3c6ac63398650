#pragma once

#include "Framework/NavKeys/NavKey.h"
#include "Pages/FontsSettings/BVPFontsViewModel.h"
#include "Vistra/View.h"

#include <QString>
#include <optional>

// The text-size row of the display page: the global size (or "Custom" when
// an application has a size of its own); pressing it opens the text-size
// sheet, which it presents.
struct BVPFontsViewVistra {
    BVPFontsViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// Opens the text-size sheet for a key of it, and the menu options sheet
// over it for a key of that one while LargeMenus is on.
void openTextSizeSheets(BVPFontsViewModel& model, const QString& anchor);
// The row that holds the sheet of anchor: the text-size row (AX_FONT_SIZE)
// for a key of the text-size sheet, the menu row (AX_MENU_FONT_SIZE) for a
// key of the menu options sheet; none for any other anchor.
std::optional<AnyNavKey> textSizeSheetsTarget(const QString& anchor);
