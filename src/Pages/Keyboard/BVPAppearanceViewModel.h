#pragma once

#include "Framework/BVPModel.h"
#include "Pages/Keyboard/BVPVirtualKBAppearanceEntry.h"

#include <QPointer>

class BVPAssistiveControlAppearanceViewController;

// Base of the page models that offer panel appearances (the on-screen
// keyboard's and switch control's): the appearances offered and the chosen
// one. Every assignment of selectedAppearance outside
// updateProgrammatically() tells the appearance delegate (weak), which writes
// the choice; replacing the offered list tells nobody.
class BVPAppearanceViewModel : public BVPModel {
    Q_OBJECT
public:
    explicit BVPAppearanceViewModel(QObject* parent = nullptr);

    BVPAssistiveControlAppearanceViewController* appearanceDelegate() const;
    void setAppearanceDelegate(BVPAssistiveControlAppearanceViewController* child);

    Platform::Published<BVPVirtualKBAppearanceEntries> appearanceOptions{this, {}};
    BVField<QString> selectedAppearance;

private:
    QPointer<QObject> _appearanceDelegate;
};
