#pragma once

#include "Vistra/Binding.h"
#include "Vistra/Environment.h"
#include "Vistra/LocalizedString.h"

#include <QIcon>
#include <QKeySequence>
#include <functional>
#include <optional>
#include <vector>

namespace Vistra {

class View;

enum class ButtonRole { Default, Cancel, Destructive, Normal };

struct AlertButton {
    LocalizedString title;
    ButtonRole role = ButtonRole::Normal;
    std::function<void()> action;
};

// An alert or confirmation dialog: title, message and its buttons. Without
// buttons it shows one "global.button.ok" button.
struct Alert {
    LocalizedString title;
    LocalizedString message;
    std::vector<AlertButton> buttons;
    // Where title shows a name cut short (ShownName.h): the title with the
    // name whole, its tooltip and what assistive technology reads.
    QString wholeTitle{};
};

struct SheetOptions {
    bool allowsQuit = false;  // the application may quit while the sheet is open
    // Names the sheet's dialog; empty: the title of the button that presents
    // it, else the name of the page it is shown over.
    LocalizedString title{};
};

// An item of a menu (a context menu, or a Menu view's). A destructive item
// (role Destructive) is drawn in the critical colour; an image shows before
// the title; the identifier is the item's object name.
struct MenuItem {
    LocalizedString title;
    std::function<void()> action;
    bool disabled = false;
    bool separator = false;
    ButtonRole role = ButtonRole::Normal;
    QIcon image{};
    QString identifier{};
    static MenuItem divider() { return MenuItem{{}, {}, false, true}; }
    MenuItem withImage(const QIcon& icon) const {
        MenuItem item = *this;
        item.image = icon;
        return item;
    }
    MenuItem withIdentifier(const QString& id) const {
        MenuItem item = *this;
        item.identifier = id;
        return item;
    }
    MenuItem destructive() const {
        MenuItem item = *this;
        item.role = ButtonRole::Destructive;
        return item;
    }
};

enum class ToolbarPlacement { Confirmation, Cancellation, Destructive, Automatic };

struct AccessibilityTraits {
    bool isHeader = false;
    bool isButton = false;
    bool isStaticText = false;
    bool isSelected = false;
    bool operator==(const AccessibilityTraits&) const = default;
};

// What a view's modifiers ask of it. Shared between copies of a view;
// changing a modifier copies it first.
struct Modifiers {
    struct ValueChange {
        QVariant value;
        std::function<void(const QVariant&)> action;
    };
    struct FieldChange {
        Platform::ObservableObject* owner = nullptr;
        const void* field = nullptr;
        std::function<void()> action;
    };
    struct Presentation {
        enum Kind { Sheet, Alert, Confirmation, Popover } kind = Sheet;
        Binding<bool> isPresented;
        std::function<View()> content;  // sheets and popovers
        Vistra::Alert alert;            // alerts and confirmations
        SheetOptions options;
    };
    struct ToolbarItem {
        ToolbarPlacement placement = ToolbarPlacement::Automatic;
        std::function<View()> content;
    };

    QString navigationKey;
    QString id;
    bool disabled = false;
    bool locked = false;   // shows its value, refuses changes, Tab still stops on it
    bool hidden = false;
    bool absent = false;
    bool highlight = false;
    std::optional<LocalizedString> accessibilityLabel;
    std::optional<LocalizedString> accessibilityValue;
    std::optional<AccessibilityTraits> accessibilityTraits;
    std::optional<LocalizedString> help;

    std::function<void()> onAppear;
    std::function<void()> onDisappear;
    std::function<void(bool)> onHover;
    std::vector<ValueChange> onChange;
    std::vector<FieldChange> onFieldChange;
    std::function<std::function<void()>()> task;

    std::vector<std::function<void(Environment&)>> environment;
    std::vector<Presentation> presentations;
    std::vector<ToolbarItem> toolbar;
    std::optional<Binding<bool>> focused;
    std::vector<MenuItem> contextMenu;
    std::optional<QKeySequence> keyboardShortcut;
    bool isDefaultAction = false;   // Return presses it
    bool isCancelAction = false;    // Escape presses it
    bool presentationAllowsQuit = false;

    bool hasLifecycleHooks() const { return onAppear || onDisappear || task; }
};

} // namespace Vistra
