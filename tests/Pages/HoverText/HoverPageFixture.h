#pragma once

#include "Framework/NavigationModel.h"
#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/HoverText/BVPHoverTextViewVistra.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QUndoStack>
#include <memory>

// The hover-text page, wrapped as the registry wraps it, on screen (offscreen
// platform) under the test scheduler, around a model of its own.
class HoverPageTest : public ServicesTest {
protected:
    void TearDown() override {
        _page.reset();
        _model.reset();
        auto& nav = NavigationModel::shared();
        nav.elementKeyToReveal = QString();
        nav.elementKeyToRevealMain = QString();
    }
    BVPHoverTextViewModel& model() {
        if (!_model) _model = std::make_unique<BVPHoverTextViewModel>();
        return *_model;
    }
    void showPage() {
        _page.reset(BVPHoverTextViewVistra::make(model()));
        _page->setUndoStack(&undo);
        _page->resize(500, 600);
        _page->show();
        settle();
    }
    void settle() { scheduler().runUntilIdle(); }
    Vistra::Inspector page() { return Vistra::Inspector(*_page); }
    Vistra::Inspector sheet() { return page().sheet(); }
    // Presses the info button of a page row ("Hover Text", "Hover Color", "Hover Typing").
    bool pressOptions(const QString& rowTitle) {
        const bool pressed = page().rowWithText(rowTitle + QStringLiteral(" Options")).press();
        settle();
        return pressed;
    }
    QVariantMap stored() { return services().preferences().values(BVPreferencesDomain); }

    QUndoStack undo;

private:
    std::unique_ptr<BVPHoverTextViewModel> _model;
    std::unique_ptr<Vistra::HostingWidget> _page;
};
