#pragma once

#include "Support/PageTestSupport.h"
#include "Vistra/HostingWidget.h"

#include <memory>

// A page made for the forced sweep with what drives it (a controller or a
// model): shown at size, settled; the page goes first when it is dropped.
template <class Owner>
struct SweptPage {
    std::unique_ptr<Owner> owner;
    std::unique_ptr<Vistra::HostingWidget> page;

    void show(Vistra::HostingWidget* made, QSize size) {
        page.reset(made);
        page->resize(size);
        page->show();
        settle();
    }
    ~SweptPage() {
        page.reset();
        owner.reset();
        resetNavigation();
        settle();
    }
};
