#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Platform/Support/BVSetting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QWidget>

class BrivelPref;

// The classic typing options of the on-screen keyboard and switch control:
// automatic spacing and automatic capitalisation check boxes, and a link to
// the keyboard settings' text section. The declarative pages edit the same
// settings through their own models; this view is built in code and shown
// nowhere on them.
class BVPAssistiveControlTypingViewController : public BVPOptionsViewController {
    Q_OBJECT
public:
    static std::unique_ptr<BVPAssistiveControlTypingViewController> initWithBVPref(BrivelPref* pref);
    explicit BVPAssistiveControlTypingViewController(QObject* parent = nullptr);
    ~BVPAssistiveControlTypingViewController() override;

    void readPreferences(QObject* sender) override;
    // Each writes its setting: on only for a check box that is checked (a
    // partly checked one counts as off).
    void toggleAutoSpacing(QCheckBox* sender);
    void toggleAutoCapitalizationEnabled(QCheckBox* sender);
    // Closes the sheet the view sits in, if any, and asks for the keyboard
    // settings pane.
    void showAssistiveTypingKeyboardPreferences(QObject* sender);

    // The classic view, built on first request; every request re-reads.
    QWidget* typingView();
    QCheckBox* autoSpacingCheckbox() const { return _autoSpacingCheckbox; }
    QCheckBox* autoCapitalizationCheckbox() const { return _autoCapitalizationCheckbox; }
    QAbstractButton* preferencesLink() const { return _preferencesLink; }

private:
    void awakeFromNib();
    // Writes whether the check box is checked, with listening paused.
    void writeCheckBox(const BVSetting<bool>& setting, QCheckBox* sender);

    QPointer<QCheckBox> _autoSpacingCheckbox;
    QPointer<QCheckBox> _autoCapitalizationCheckbox;
    QPointer<QWidget> _preferencesShortcutContainerView;
    QPointer<QAbstractButton> _preferencesLink;
};
