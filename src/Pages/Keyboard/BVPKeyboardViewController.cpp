/*
 * Holds three child controllers and shows their views as tabs, each tab carrying an identifier in
 * its tab data. Selection, help and feature lookups go by that identifier and not by position or
 * title. The tab view is built on first use, while reading preferences and validating controls go
 * straight to the children and do not build it. A missing child is tolerated throughout.
 */
#include "Pages/Keyboard/BVPKeyboardViewController.h"

#include "Pages/Keyboard/BVPKeyboardAccessViewController.h"
#include "Pages/Keyboard/BVPPhysicalKeyboardViewController.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewController.h"
#include "Platform/Localization.h"

#include <QDialog>
#include <QTabBar>
#include <QTabWidget>

namespace {
const QString kKeyboardTabAccess = QStringLiteral("700");
const QString kKeyboardTabPhysical = QStringLiteral("701");
const QString kKeyboardTabVirtual = QStringLiteral("702");
} // namespace

BVPKeyboardViewController::BVPKeyboardViewController(QObject* parent) : BVPOptionsViewController(parent) {}

// Members are destroyed in reverse order, so the children would go before _tabView. Resetting it
// first takes the tab view down while the controllers behind its pages still exist.
BVPKeyboardViewController::~BVPKeyboardViewController() { _tabView.reset(); }

std::unique_ptr<BVPKeyboardViewController> BVPKeyboardViewController::initWithBVPref(BrivelPref* pref) {
    auto controller = std::make_unique<BVPKeyboardViewController>();
    controller->setBrivelPref(pref);
    controller->_physical = BVPOptionsViewController::initWithBVPref<BVPPhysicalKeyboardViewController>(pref);
    controller->_virtual = BVPOptionsViewController::initWithBVPref<BVPVirtualKeyboardViewController>(pref);
    controller->_access = BVPOptionsViewController::initWithBVPref<BVPKeyboardAccessViewController>(pref);
    return controller;
}

QTabWidget* BVPKeyboardViewController::tabView() {
    if (!_tabView) viewDidLoad();
    return _tabView;
}

void BVPKeyboardViewController::viewDidLoad() {
    auto* tabs = new QTabWidget;
    _tabView = tabs;
    const struct {
        // The identifier is a reference, which holds because the constants live at namespace
        // scope.
        const QString& identifier;
        const char* titleKey;
        BVPOptionsViewController* child;
    } items[] = {{kKeyboardTabAccess, "keyboard.tab.fullKeyboardAccess", _access.get()},
                 {kKeyboardTabPhysical, "keyboard.tab.hardware", _physical.get()},
                 {kKeyboardTabVirtual, "keyboard.tab.virtualKeyboard", _virtual.get()}};
    for (const auto& item : items) {
        // A missing child gets a blank page, so the three tabs and their identifiers are there
        // either way. The tab widget takes over the page as its child.
        QWidget* page = item.child ? item.child->view() : new QWidget;
        const int index = tabs->addTab(page, Platform::localized(item.titleKey));
        tabs->tabBar()->setTabData(index, item.identifier);
    }
    tabs->setCurrentIndex(0);
    tabs->setObjectName(QStringLiteral("AX_KEYBOARD_TAB_VIEW"));
    tabs->setAccessibleName(Platform::localized("feature.keyboard.title"));
}

QString BVPKeyboardViewController::selectedTabIdentifier() const {
    // This method is const and does not build the view, so before first use it has no tab to name.
    if (!_tabView) return {};
    return _tabView->tabBar()->tabData(_tabView->currentIndex()).toString();
}

bool BVPKeyboardViewController::selectTab(const QString& identifier) {
    // This builds the view if needed. An unknown identifier leaves the current tab selected and
    // gives false.
    QTabWidget* tabs = tabView();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabBar()->tabData(i).toString() != identifier) continue;
        tabs->setCurrentIndex(i);
        return true;
    }
    return false;
}

void BVPKeyboardViewController::readPreferences(QObject* sender) {
    // The controller's own preferences are read before those of its children.
    BVPOptionsViewController::readPreferences(sender);
    if (_virtual) _virtual->readPreferences(sender);
    if (_physical) _physical->readPreferences(sender);
    if (_access) _access->readPreferences(sender);
}

void BVPKeyboardViewController::validateControls() {
    if (_virtual) _virtual->validateControls();
    if (_physical) _physical->validateControls();
    if (_access) _access->validateControls();
}

QString BVPKeyboardViewController::helpAnchorForCurrentState() const {
    const QString selected = selectedTabIdentifier();
    BVPOptionsViewController* child = nullptr;
    if (selected == kKeyboardTabVirtual) child = _virtual.get();
    else if (selected == kKeyboardTabPhysical) child = _physical.get();
    else if (selected == kKeyboardTabAccess) child = _access.get();
    // The base class answers when the view is not built yet, as the empty identifier matches no
    // tab, and also when the selected tab has no child.
    if (child) return child->helpAnchorForCurrentState();
    return BVPOptionsViewController::helpAnchorForCurrentState();
}

void BVPKeyboardViewController::revealFeatureID(std::uint64_t feature) {
    QTabWidget* tabs = tabView();
    // The search covers the whole window, so a visible dialog opened from elsewhere in it also
    // stops the reveal before any tab changes.
    for (const QDialog* dialog : tabs->window()->findChildren<QDialog*>())
        if (dialog->isVisible()) return;  // a sheet is attached
    BVPOptionsViewController* child = nullptr;
    QString tab;
    // Feature 24, for example, selects tab "702", the third one, and is then passed on to the
    // virtual keyboard's controller. An unlisted number returns without changing the tab, though
    // the view has been built by then.
    if (feature == 10 || feature == 24) {
        tab = kKeyboardTabVirtual;
        child = _virtual.get();
    } else if (feature == 11) {
        tab = kKeyboardTabAccess;
        child = _access.get();
    } else if (feature == 14) {
        tab = kKeyboardTabPhysical;
        child = _physical.get();
    } else {
        return;
    }
    // The tab is brought forward before the child reveals the feature on it. Without a child the
    // tab still changes.
    selectTab(tab);
    if (child) child->revealFeatureID(feature);
}

#include "moc_BVPKeyboardViewController.cpp"
