#pragma once

#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/HoverText/BVPHoverTextViewVistra.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PageFixture.h"
#include "Vistra/Inspector.h"

#include <memory>

// The hover-text page as the registry builds it (BVPHoverTextViewVistra::make),
// shown offscreen under the test scheduler, around a model of its own.
class HoverPageTest : public PageTest<> {
protected:
    // The page goes before the model it shows.
    void TearDown() override {
        PageTest::TearDown();
        _model.reset();
    }
    BVPHoverTextViewModel& model() {
        if (!_model) _model = std::make_unique<BVPHoverTextViewModel>();
        return *_model;
    }
    void showPage() { openPage<BVPHoverTextViewVistra>(model(), QSize(500, 600)); }
    Vistra::Inspector page() { return pageInspector(); }
    Vistra::Inspector sheet() { return page().sheet(); }
    // Presses the info button of a page row ("Hover Text", "Hover Color", "Hover Typing").
    bool pressOptions(const QString& rowTitle) {
        const bool pressed = page().rowWithText(rowTitle + QStringLiteral(" Options")).press();
        settle();
        return pressed;
    }
    QVariantMap stored() { return services().preferences().values(BVPreferencesDomain); }

private:
    std::unique_ptr<BVPHoverTextViewModel> _model;
};
