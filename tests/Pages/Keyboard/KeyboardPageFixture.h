#pragma once

#include "Framework/BVPPanel.h"
#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"
#include "Pages/Keyboard/BVPKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"
#include "Platform/NotificationCenter.h"
#include "Support/PageFixture.h"
#include "Vistra/Inspector.h"

#include <QStringList>

// The keyboard page as the registry builds it (openRegisteredPage: the
// models of its three controllers, the ones the registry shares), shown
// offscreen under the test scheduler.
class KeyboardPageTest : public PageTest<> {
protected:
    BVPKeyboardAccessViewController& keyboardAccess() { return registeredOwner<BVPKeyboardAccessViewController>(); }
    BVPPhysicalKeyboardViewController& physical() { return registeredOwner<BVPPhysicalKeyboardViewController>(); }
    BVPVirtualKeyboardViewController& virtualKeyboard() { return registeredOwner<BVPVirtualKeyboardViewController>(); }
    BVPKeyboardAccessViewModel& keyboardAccessModel() { return *keyboardAccess().model(); }
    BVPPhysicalKeyboardViewModel& physicalModel() { return *physical().model(); }
    BVPVirtualKeyboardViewModel& virtualKeyboardModel() { return *virtualKeyboard().model(); }
    // Lets the physical-keyboard controller's delayed read run.
    void readNow() {
        scheduler().advance(300);
        settle();
    }

    // The three controllers are made (and have read) before the page is built.
    void showPage() {
        keyboardAccess();
        physical();
        virtualKeyboard();
        readNow();
        openRegisteredPage(BVPPanel::keyboard, QSize(600, 700));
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
    Platform::Subscription _counter;
};
