#pragma once

#include "Framework/BVPOptionsViewController.h"

#include <QPointer>
#include <cstdint>
#include <memory>

class BVPKeyboardAccessViewController;
class BVPPhysicalKeyboardViewController;
class BVPVirtualKeyboardViewController;
class QTabWidget;

// The keyboard page of the legacy pane: a tab view holding the full keyboard
// access ("700"), physical keyboard ("701") and on-screen keyboard ("702")
// controllers' views. Nothing in the pane makes it; the page registry builds
// the declarative keyboard page instead.
class BVPKeyboardViewController : public BVPOptionsViewController {
    Q_OBJECT
public:
    // Made plainly it has no children, and what it forwards to them goes nowhere.
    explicit BVPKeyboardViewController(QObject* parent = nullptr);
    ~BVPKeyboardViewController() override;

    // Made for the legacy pane: the three children, linked to the same pane.
    static std::unique_ptr<BVPKeyboardViewController> initWithBVPref(BrivelPref* pref);

    // The tab view with the children's views, built on first use (the first
    // tab selected); identifier "AX_KEYBOARD_TAB_VIEW".
    QTabWidget* tabView();
    // The identifier of the selected tab; empty before the view is built.
    QString selectedTabIdentifier() const;

    void readPreferences(QObject* sender) override;
    void validateControls() override;
    QString helpAnchorForCurrentState() const override;
    // Features 10 and 24: the on-screen keyboard; 11: full keyboard access;
    // 14: the physical keyboard. Nothing while a sheet is open on the window.
    void revealFeatureID(std::uint64_t feature) override;

    BVPPhysicalKeyboardViewController* physicalKeyboardViewController() const { return _physical.get(); }
    BVPVirtualKeyboardViewController* virtualKeyboardViewController() const { return _virtual.get(); }
    BVPKeyboardAccessViewController* keyboardAccessViewController() const { return _access.get(); }

private:
    void viewDidLoad();
    bool selectTab(const QString& identifier);

    BVPOwnedWidget<QTabWidget> _tabView;
    std::unique_ptr<BVPPhysicalKeyboardViewController> _physical;
    std::unique_ptr<BVPVirtualKeyboardViewController> _virtual;
    std::unique_ptr<BVPKeyboardAccessViewController> _access;
};
