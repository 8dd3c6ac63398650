#pragma once

#include "Framework/BVPModel.h"
#include "Pages/Keyboard/BVPVirtualKBAppearanceEntry.h"


// Told when the user chooses another appearance: writes the choice.
class BVPAppearanceViewModelDelegate {
public:
    virtual ~BVPAppearanceViewModelDelegate() = default;
    virtual void appearanceChanged(QObject* sender) = 0;
};

// Base of the page models that offer panel appearances (the on-screen
// keyboard's and switch control's): the appearances offered and the chosen
// one, and the notice of their panel-editor button. Every assignment of selectedAppearance outside
// updateProgrammatically() tells the appearance delegate (weak), which writes
// the choice; replacing the offered list tells nobody.
class BVPAppearanceViewModel : public BVPModel {
    Q_OBJECT
public:
    explicit BVPAppearanceViewModel(QObject* parent = nullptr);

    BVPAppearanceViewModelDelegate* appearanceDelegate() const { return _appearanceDelegate.get(); }
    template <class C>
    void setAppearanceDelegate(C* child) {
        _appearanceDelegate.set(child);
    }

private:
    BVPDelegateLink<BVPAppearanceViewModelDelegate> _appearanceDelegate;

public:
    Platform::Published<BVPVirtualKBAppearanceEntries> appearanceOptions{this, {}};
    BVField<QString> selectedAppearance;
    // What the page tells after "Panel Editor…" could not open the panel
    // editor (BVPPanelEditorButton); empty: nothing.
    Platform::Published<QString> panelEditorNotice{this, {}};
};
