/*
 * Places the view of a shared controller inside this page's own view, after a short delay. The
 * constructor starts a one-shot timer, and each firing either waits another round or embeds the
 * view and shows it. The destructor cancels a timer still pending and hides the shared view.
 */
#include "Pages/VoiceControl/BVPDictationViewController.h"

#include "Pages/VoiceControl/BVPVoiceControlCommandPreferencesViewController.h"
#include "Platform/Dictation/DictationCommandPreferencesViewController.h"
#include "Platform/Services.h"

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

using Platform::Dictation::DictationCommandPreferencesViewController;

BVPDictationViewController::BVPDictationViewController(QObject* parent) : BVPOptionsViewController(parent) {
    _binding.follow();
    scheduleSetUp();
}

BVPDictationViewController::~BVPDictationViewController() {
    // Both steps go through shared objects, so they are left out once the binding is no longer
    // current.
    if (_binding.isCurrent()) {
        if (_setUpTimer) Platform::Services::current().scheduler().cancel(*_setUpTimer);
        _close();
    }
}

void BVPDictationViewController::scheduleSetUp() {
    QPointer<BVPDictationViewController> self(this);
    _setUpTimer = Platform::Services::current().scheduler().postAfter(kSetUpDelayMs, [self] {
        if (!self) return;
        // Cleared before the set-up runs, because the set-up may store a new timer id; clearing
        // afterwards would lose that id and the destructor could not cancel it.
        self->_setUpTimer.reset();
        self->_finalizeRecognizerPlugInViewSetUp();
    });
}

void BVPDictationViewController::_finalizeRecognizerPlugInViewSetUp() {
    if (!classicView()) loadView();
    QWidget* view = classicView();
    // While a direct child widget is still present, this tries again every 100 ms, without a limit
    // on the rounds.
    if (!view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
        scheduleSetUp();
        return;
    }
    QWidget* plugIn = DictationCommandPreferencesViewController::shared().view();
    if (!plugIn) return;
    if (!view->layout()) new QVBoxLayout(view);
    view->layout()->addWidget(plugIn);
    _show();
}

BVPVoiceControlCommandPreferencesViewController& BVPDictationViewController::commandPreferences() {
    if (!_commandPreferences) _commandPreferences = std::make_unique<BVPVoiceControlCommandPreferencesViewController>();
    return *_commandPreferences;
}

void BVPDictationViewController::_show() { DictationCommandPreferencesViewController::shared().show(); }

void BVPDictationViewController::_close() { DictationCommandPreferencesViewController::shared().hide(); }

#include "moc_BVPDictationViewController.cpp"
