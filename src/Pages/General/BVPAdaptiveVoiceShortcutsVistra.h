#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/General/BVPAdaptiveVoiceShortcutsViewModel.h"
#include "Vistra/Binding.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/View.h"

// The vocal-shortcuts page: on a device that supports vocal shortcuts (or
// with the debug switch on), the set-up header while none are taught, else
// the switch and one row per shortcut; the enrolment and detail sheets; and
// under the page, delete-all (internal builds), add and help.
struct BVPAdaptiveVoiceShortcutsVistra {
    BVPAdaptiveVoiceShortcutsViewModel& model;
    // The vocal-shortcut switch of the support library, read when drawn.
    Vistra::Binding<bool> isAVSOnBinding;

    Vistra::View body() const;
    Vistra::View footer() const;

    // Its closures reach the support library only; owner is the page's model.
    static Vistra::Binding<bool> switchBinding(const QObject* owner);
    // Whether delete-all is offered (internal builds only).
    static bool offersDeleteAll();

    // The page contract (see BVPZoomViewVistra).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPAdaptiveVoiceShortcutsViewModel& model);
};

// The detail sheet of model.presentingShortcut: its names, Delete (after a
// confirmation) and Done.
struct BVPAdaptiveVoiceShortcutsDetailView {
    BVPAdaptiveVoiceShortcutsViewModel& model;
    Vistra::View body() const;
};

// Teaches a new vocal shortcut: the feature it starts, its name, and the
// phrase learned by the recogniser. Without a recogniser it says that
// phrases cannot be taught on this machine and offers only Cancel. When a
// shortcut is learned it is stored, onFinished runs and the sheet closes.
Vistra::View BVPVocalShortcutEnrollmentView(const QMap<QString, QString>& accessibilityActions,
                                            std::function<void()> onFinished);
