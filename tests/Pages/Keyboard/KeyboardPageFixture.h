#pragma once

#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"
#include "Platform/NotificationCenter.h"
#include "Support/PageFixture.h"
#include "Vistra/Inspector.h"

#include <QStringList>
#include <memory>

// The keyboard page as the registry builds it, over its three controllers
// made for the test, shown offscreen under the test scheduler.
class KeyboardPageTest : public PageTest<> {
protected:
    // The page goes before the controllers whose models it shows.
    void TearDown() override {
        PageTest::TearDown();
        _access.reset();
        _physical.reset();
        _virtual.reset();
    }
    BVPKeyboardAccessViewController& keyboardAccess() {
        if (!_access) _access = std::make_unique<BVPKeyboardAccessViewController>();
        return *_access;
    }
    BVPPhysicalKeyboardViewController& physical() {
        if (!_physical) _physical = std::make_unique<BVPPhysicalKeyboardViewController>();
        return *_physical;
    }
    BVPVirtualKeyboardViewController& virtualKeyboard() {
        if (!_virtual) _virtual = std::make_unique<BVPVirtualKeyboardViewController>();
        return *_virtual;
    }
    BVPKeyboardAccessViewModel& keyboardAccessModel() { return *keyboardAccess().model(); }
    BVPPhysicalKeyboardViewModel& physicalModel() { return *physical().model(); }
    BVPVirtualKeyboardViewModel& virtualKeyboardModel() { return *virtualKeyboard().model(); }
    // Lets the physical-keyboard controller's delayed read run.
    void readNow() {
        scheduler().advance(300);
        settle();
    }

    void showPage() {
        BVPKeyboardViewVistra view{keyboardAccessModel(), physicalModel(), virtualKeyboardModel()};
        readNow();
        openPage<BVPKeyboardViewVistra>(view, QSize(600, 700));
        readNow();
    }
    Vistra::Inspector page() { return pageInspector(); }
    Vistra::Inspector sheet() { return page().sheet(); }

    // Counts the posts of a notification from now on.
    void countPosts(const char* name) {
        _counter = services().distributedCenter().observe(QString::fromLatin1(name),
                                                          [this](const Platform::Notification&) { ++posts; });
    }
    int posts = 0;

private:
    std::unique_ptr<BVPKeyboardAccessViewController> _access;
    std::unique_ptr<BVPPhysicalKeyboardViewController> _physical;
    std::unique_ptr<BVPVirtualKeyboardViewController> _virtual;
    Platform::Subscription _counter;
};
