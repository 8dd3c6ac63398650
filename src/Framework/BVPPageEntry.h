#pragma once

#include "Framework/BVPPanel.h"
#include "Platform/ServicesBound.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

class BVPOptionsViewController;
class BrivelPref;
class QWidget;

// Everything the pane needs to know to offer a page, in one place: the page
// manifest (BVPPages.def) gives the pages, their order, family folder,
// navigation keys, strings file and test executable; each family folder
// gives how its pages are built (Pages/<Family>/BVP<Family>PageBuilds.cpp,
// gathered by the registry, Extension/BrivelPrefClassFactories.cpp). The
// registry builds pages from it, and the legacy pane's class table makes its
// controllers from it and has them build the same page around themselves
// (makeAround), so a page is built one way for the host and for the legacy
// pane. The checklist test in tests/Extension checks that each page's pieces
// exist.
//
//   BVPOwnedPageEntry<BVPPanel::zoom, BVPZoomViewVistra, BVPZoomViewController>("BVPZoomViewController"),
//
// Every entry is made so, or by BVPPlainPageEntry for a page without model;
// an owner that reads again before each build declares
// prepareForPage(BVPPanel).

// A page's row in the legacy pane's sidebar, from the manifest's legacy
// column: the feature ID that selects it, its accessibility identifier, its
// sidebar image (image_asset:<image>), the further feature IDs that select
// it, and its category, the page's root section.
struct BVPLegacyRow {
    std::int64_t featureID = 0;
    const char* identifier = nullptr;
    const char* image = nullptr;
    const char* section = nullptr;
    QList<std::int64_t> alternateFeatureIDs;
};

struct BVPPageEntry {
    BVPPanel::Value panel;
    // The family folder under src/Pages/ (and tests/Pages/).
    const char* family = nullptr;
    // Builds the page; the caller owns it.
    QWidget* (*make)() = nullptr;
    // The legacy pane's controller class for the page, and its factory (the
    // controller linked to the pane); none for pages the legacy pane lacks.
    const char* legacyClass = nullptr;
    std::unique_ptr<BVPOptionsViewController> (*makeLegacy)(BrivelPref* pane) = nullptr;
    // The page built around a controller makeLegacy made (the caller owns
    // it); null for one of another class.
    QWidget* (*makeAround)(BVPOptionsViewController& controller) = nullptr;
    // The header in the family folder (Pages/<family>/) declaring the page's
    // navigation keys.
    const char* navKeys = nullptr;
    // The strings file (resources/translations/<strings>_en.ts) of the page.
    const char* strings = nullptr;
    // The test executable that holds the family's tests.
    const char* tests = nullptr;
    // The page's row in the legacy pane (the manifest's legacy column), for
    // a page with a legacy class; none otherwise.
    const BVPLegacyRow* legacyRow = nullptr;
    // Whether the legacy pane lists the row now: the legacy class's
    // shouldShowUI() where it declares one; null: always.
    bool (*legacyRowShown)() = nullptr;
    // The family folder whose builds file (BVP<Family>PageBuilds.cpp) builds
    // the page: the page's own family.
    const char* builtIn = nullptr;
};

// What pages of one installed services are made of: the models and
// controllers they show and the pages built from them. When other services
// are installed the pages go first, then the owned objects, newest first
// (an object made while another was being made goes after it).
class BVPPageOwnership {
public:
    BVPPageOwnership() = default;
    BVPPageOwnership(const BVPPageOwnership&) = delete;
    BVPPageOwnership& operator=(const BVPPageOwnership&) = delete;
    ~BVPPageOwnership() { clear(); }

    // Drops the pages, then the owned objects, newest first (a test that
    // built registered pages ends with this, under its own services).
    void clear();

    // The one T of these services, made (default-constructed) on first ask.
    template <class T>
    T& owned() {
        for (const Owned& o : _owned)
            if (o.type == std::type_index(typeid(T))) return *static_cast<T*>(o.object.get());
        auto object = std::make_shared<T>();
        T& made = *object;
        _owned.push_back({std::type_index(typeid(T)), std::move(object)});
        return made;
    }

    // The slot of the page kept for panel (empty until one is built).
    QPointer<QWidget>& view(BVPPanel panel) { return _views[int(BVPPanel::Value(panel))]; }

private:
    struct Owned {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::vector<Owned> _owned;
    QHash<int, QPointer<QWidget>> _views;
};

// The page objects of the installed services (see BVPPageOwnership).
inline BVPPageOwnership& BVPPageObjects() { return Platform::perServices<BVPPageOwnership>(); }

// The one T pages share under the installed services: made on first ask and
// kept until other services are installed (the running program has one).
template <class T>
T& perServicesOwned() {
    return BVPPageObjects().owned<T>();
}

// Before every build of panel's page: the owner's prepare hook,
// prepareForPage(panel), where it declares one (to read what the page shows
// again). It is the one hook a page build runs.
template <class Owner>
void BVPPrepareForPage(Owner& owner, BVPPanel panel) {
    if constexpr (requires { owner.prepareForPage(panel); }) owner.prepareForPage(panel);
}

// The page view View built around owner: View::make(owner) where View takes
// it (a page shown through a small adapter of its family's builds file),
// else around owner's model (model(), a pointer or a reference), or around
// owner itself when it is the model.
template <class View, class Owner>
QWidget* BVPViewOf(Owner& owner) {
    if constexpr (requires { View::make(owner); }) return View::make(owner);
    else if constexpr (std::is_pointer_v<decltype(owner.model())>) return View::make(*owner.model());
    else return View::make(owner.model());
}

// The page of panel built around the owner of its model: the owner the pages
// share (perServicesOwned), prepared (BVPPrepareForPage), then the View
// around it.
template <class View, class Owner, BVPPanel::Value panel>
QWidget* BVPOwnedPage() {
    Owner& owner = perServicesOwned<Owner>();
    BVPPrepareForPage(owner, panel);
    return BVPViewOf<View>(owner);
}

// The same page built around the given controller when it is a Legacy (the
// legacy pane's own), prepared the same way; none otherwise. Legacy is the
// page's Owner, or a controller View is also built around.
template <class View, class Legacy, BVPPanel::Value panel>
QWidget* BVPOwnedPageAround(BVPOptionsViewController& controller) {
    auto* legacy = dynamic_cast<Legacy*>(&controller);
    if (!legacy) return nullptr;
    BVPPrepareForPage(*legacy, panel);
    return BVPViewOf<View>(*legacy);
}

// A page without model or controller (View::make()).
template <class View>
QWidget* BVPPlainPage() {
    return View::make();
}

// The legacy pane's controller of class Controller, linked to pane.
// A controller class that makes more for the pane declares its own
// initWithBVPref(pane).
template <class Controller>
std::unique_ptr<BVPOptionsViewController> BVPLegacyController(BrivelPref* pane) {
    if constexpr (requires { Controller::initWithBVPref(pane); }) return Controller::initWithBVPref(pane);
    else return Controller::template initWithBVPref<Controller>(pane);
}

// How panel's page, built around Owner, is made (the rest of its entry comes
// from the manifest). With a legacy class name the legacy pane makes a Legacy
// linked to itself and shows the same page around it: Legacy is then a page
// controller, the Owner itself unless the legacy pane's controller for the
// page is another (View then builds the page around either).
template <BVPPanel::Value panel, class View, class Owner, class Legacy = Owner>
constexpr BVPPageEntry BVPOwnedPageEntry(const char* legacyClass) {
    BVPPageEntry entry{panel, nullptr, &BVPOwnedPage<View, Owner, panel>};
    if constexpr (std::is_base_of_v<BVPOptionsViewController, Legacy>) {
        if (legacyClass) {
            entry.legacyClass = legacyClass;
            entry.makeLegacy = &BVPLegacyController<Legacy>;
            entry.makeAround = &BVPOwnedPageAround<View, Legacy, panel>;
            if constexpr (requires { Legacy::shouldShowUI(); }) entry.legacyRowShown = &Legacy::shouldShowUI;
        }
    }
    return entry;
}

// How panel's page without model or controller is made.
template <BVPPanel::Value panel, class View>
constexpr BVPPageEntry BVPPlainPageEntry() {
    return BVPPageEntry{panel, nullptr, &BVPPlainPage<View>};
}
