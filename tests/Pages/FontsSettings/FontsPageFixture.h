#pragma once

#include "FontsFixture.h"
#include "Framework/BVPPanel.h"
#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/Display/BVPDisplayViewModel.h"
#include "Pages/FontsSettings/BVPFontsViewModel.h"
#include "Support/PageFixture.h"
#include "Vistra/Inspector.h"

#include <QSize>

// The text-size row and its sheets on the display page as the registry
// builds it (the row shows under CustomFonts), around the fonts model the
// page's own display model made.
class FontsPageTest : public PageTest<FontsTest> {
protected:
    BVPFontsViewModel& model() { return *registeredOwner<BVPDisplayViewController>().model().fontsViewModel; }
    Vistra::Inspector open() {
        setFlag("CustomFonts", true);
        return openRegisteredPage(BVPPanel::display, QSize(700, 2400));
    }
    // The text-size sheet over the page.
    Vistra::Inspector openTextSizeSheet(const Vistra::Inspector& page) {
        model().showTextSizeSheet = true;
        settle();
        return page.sheet();
    }
    // The picker inside an application row.
    static Vistra::Row pickerIn(const Vistra::Row& row) {
        for (const Vistra::Row& child : row.children()) {
            if (child.typeName() == "Picker") return child;
            if (Vistra::Row inner = pickerIn(child); inner.exists()) return inner;
        }
        return Vistra::Row({});
    }
    // The picker of the application row of bundleID in sheet.
    Vistra::Row applicationPicker(const Vistra::Inspector& sheet, const QString& bundleID) {
        const BVPBundleWithFontSetting* row = model().bundle(bundleID);
        return row ? pickerIn(sheet.row("AX_FONT_SIZE_APP_SETTING." + row->name())) : Vistra::Row({});
    }
};
