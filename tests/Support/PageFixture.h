#pragma once

#include "Extension/BrivelPrefClass.h"
#include "Framework/BVPPageEntry.h"
#include "Framework/BrivelPrefClassExtend.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"

#include <QSize>
#include <QString>
#include <QUndoStack>
#include <memory>

// The one page fixture: a page built the way the registry builds it, through
// its view's make(model) (the page contract: BVPZoomViewVistra), shown
// offscreen in a window of its own, on the test's undo stack, as the host
// window the page's controller knows, under the test scheduler.
//
// A page family's fixture derives from it (over ServicesTest, or over a
// fixture of its own that scripts services first) and calls
// openRegisteredPage(panel): the page built from its entry, as the registry
// builds it, around the owner reached with perServicesOwned<T>() (a test
// executable that does links brivel_extension). A fixture that builds the
// page otherwise makes its controller or model, has it read what the page
// shows, then calls openPage<PageView>(model).
template <class Base = ServicesTest>
class PageTest : public Base {
protected:
    // Builds the page around model with PageView::make, shows it and settles;
    // answers the page's inspector.
    template <class PageView, class Model>
    Vistra::Inspector openPage(Model& model, QSize size = QSize(600, 700)) {
        return showPage(PageView::make(model), size);
    }
    // The page of panel as the registry builds it: the entry's owner (the one
    // perServicesOwned<T>() answers), its prepare hook, then its view. The
    // owners go when the test ends.
    Vistra::Inspector openRegisteredPage(BVPPanel panel, QSize size = QSize(600, 700)) {
        _registered = true;
        return showPage(static_cast<Vistra::HostingWidget*>(BrivelPrefClass::makePage(panel)), size);
    }
    // The owner the registered page shares (made on first ask), dropped
    // with it when the test ends.
    template <class Owner>
    Owner& registeredOwner() {
        _registered = true;
        return perServicesOwned<Owner>();
    }
    // The same for a page without a model (PageView::make()).
    template <class PageView>
    Vistra::Inspector openPage(QSize size = QSize(600, 700)) {
        return showPage(PageView::make(), size);
    }
    // Drops the page and the registered owners, as a new process starts
    // without them: the next openRegisteredPage makes them afresh.
    void dropRegisteredPage() {
        _page.reset();
        BVPPageObjects().clear();
    }
    bool hasPage() const { return bool(_page); }
    Vistra::HostingWidget& pageWidget() { return *_page; }
    Vistra::Inspector pageInspector() { return Vistra::Inspector(*_page); }

    // As the settings object's reveal leaves it for a shown page.
    void reveal(const QString& lowerCasedKey) {
        NavigationModel& nav = NavigationModel::shared();
        nav.elementKeyToRevealMain = lowerCasedKey.section(u'.', 0, 0);
        nav.elementKeyToReveal = lowerCasedKey;
        settle();
    }
    void settle() { ::settle(); }

    // The page goes first (before the models it shows), then the host window
    // and the shared navigation are put back as a fresh process has them.
    void TearDown() override {
        _page.reset();
        if (_registered) BVPPageObjects().clear();
        BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
        resetNavigation();
    }

    QUndoStack undo;

private:
    Vistra::Inspector showPage(Vistra::HostingWidget* page, QSize size) {
        _page.reset(page);
        _page->setUndoStack(&undo);
        _page->resize(size);
        _page->show();
        BrivelPrefClassExtend::shared().setInternalWindow(_page.get());
        settle();
        return pageInspector();
    }

    std::unique_ptr<Vistra::HostingWidget> _page;
    bool _registered = false;
};
