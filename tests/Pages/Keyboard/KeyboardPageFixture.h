#pragma once

#include "Pages/Keyboard/BVPKeyboardViewVistra.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"
#include "Platform/NotificationCenter.h"
#include "Support/PageFixture.h"
#include "Vistra/Inspector.h"

#include <QStringList>
#include <memory>

// The keyboard page as the registry builds it, over controllers made for the
// test, shown offscreen under the test scheduler.
class KeyboardPageTest : public PageTest<> {
protected:
    // The page goes before the controllers whose models it shows.
    void TearDown() override {
        PageTest::TearDown();
        _physical.reset();
    }
    BVPPhysicalKeyboardViewController& physical() {
        if (!_physical) _physical = std::make_unique<BVPPhysicalKeyboardViewController>();
        return *_physical;
    }
    BVPPhysicalKeyboardViewModel& physicalModel() { return *physical().model(); }
    // Lets the controller's delayed read run.
    void readNow() { scheduler().advance(300); settle(); }

    void showPage() {
        BVPKeyboardViewVistra view{physicalModel()};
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
    std::unique_ptr<BVPPhysicalKeyboardViewController> _physical;
    Platform::Subscription _counter;
};
