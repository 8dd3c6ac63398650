#pragma once

#include "Controls/NamedColor.h"
#include "Framework/BVPModel.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class BVPKeyboardAccessViewController;

// The full-keyboard-access section of the keyboard page and its options
// sheet. Every assignment of a setting outside updateProgrammatically() sends
// the controller its action, also of the value the field holds.
class BVPKeyboardAccessViewModel : public BVPModel {
    Q_OBJECT
public:
    using Controller = BVPKeyboardAccessViewController;

    explicit BVPKeyboardAccessViewModel(QObject* parent = nullptr);

    // The focus-ring colours the picker offers, in the order of their names.
    QList<NamedColor> curatedColors;

    Platform::Published<bool> isUSKeyboard{this, true};
    Platform::Published<std::optional<QString>> detailedInstruction{this, std::nullopt};
    Platform::Published<bool> fullKeyboardAccessToggleAllowed{this, true};
    BVField<bool> fullKeyboardAccessToggle;
    BVField<bool> autoHideEnabled;
    BVField<double> autoHideDelay;
    BVField<bool> increaseSize;
    BVField<bool> highContrast;
    // The focus-ring colour; none is the default colour.
    BVField<std::optional<QColor>> colorVistra;
    Platform::Published<bool> showingFullKeyboardAccessSheet{this, false};

    // The colour as the controller reads and sets it (through colorVistra).
    std::optional<QColor> color() const { return colorVistra.get(); }
    void setColor(const std::optional<QColor>& value) { colorVistra = value; }

    // Names and colours, kept in the order of the names as the locale sorts them.
    void initializeCuratedColorsWithColors(const QList<std::pair<QString, QColor>>& table);

    BVPKeyboardAccessViewController* controller() const;

private:
    template <class T>
    std::function<void(const T&)> action(void (Controller::*method)(QObject*));
};
