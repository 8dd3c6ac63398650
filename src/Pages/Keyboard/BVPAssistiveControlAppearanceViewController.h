#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/Keyboard/BVPAppearanceViewModel.h"
#include "Pages/Keyboard/BVPVirtualKBAppearanceEntry.h"

#include <QComboBox>
#include <QPointer>

class BrivelPref;

// Edits the panel appearance of one assistive-control feature: type 0 switch
// control, 1 or 2 the on-screen keyboard (any other type reads the default
// appearance and writes nothing). A host page wires it to its model; until
// then it reads and fills its own classic pop-up.
class BVPAssistiveControlAppearanceViewController : public BVPOptionsViewController,
                                                    public BVPAppearanceViewModelDelegate {
    Q_OBJECT
public:
    static std::unique_ptr<BVPAssistiveControlAppearanceViewController> initWithAssistiveControlType(int type,
                                                                                                      BrivelPref* pref);
    explicit BVPAssistiveControlAppearanceViewController(QObject* parent = nullptr);
    ~BVPAssistiveControlAppearanceViewController() override;

    BVPAppearanceViewModel* model() const { return _modelObject; }
    void set_model(BVPAppearanceViewModel* model) { _modelObject = model; }
    int assistiveControlType() const { return _assistiveControlType; }

    // The appearances the support library offers, in its order: those with a
    // name, a string value and a numeric value.
    BVPVirtualKBAppearanceEntries getAppearanceList() const;

    // Puts the stored appearance (the default one when none) into the model,
    // without echo, or selects it in the classic pop-up.
    void readPreferences(QObject* sender) override;
    // Writes the chosen appearance when it differs from the stored one.
    void appearanceChanged(QObject* sender) override;

    // The classic view: the appearance pop-up ("AX_KB_APPEARANCE_TYPE"),
    // built on first request; every request re-reads.
    QWidget* appearanceView();
    QComboBox* popUpButton() const { return _popUpButton; }

protected:
    void showStoredAfterRefusal() override;

private:
    void viewDidLoad();
    void _configurePopUpButton();
    void _updatePopUpButtonState();
    QString _stringFromPreferences() const;
    bool _setStringFromPreferences(const QString& value);

    QPointer<BVPAppearanceViewModel> _modelObject;
    int _assistiveControlType = 0;
    QPointer<QComboBox> _popUpButton;
};
