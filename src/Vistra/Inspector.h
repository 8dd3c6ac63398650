#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QWidget;

namespace Vistra {

class HostingWidget;
struct RenderNode;
struct PresentationState;

// A rendered row seen by a test. It looks its node up again on every call,
// so it stays valid across rebuilds; a row that is gone answers exists()
// false and refuses input.
class Row {
public:
    explicit Row(std::function<RenderNode*()> resolve) : _resolve(std::move(resolve)) {}

    bool exists() const;          // present in the tree (not absent)
    bool isShown() const;         // present and not hidden, nor inside something hidden
    bool isDisabled() const;
    bool isOn() const { return value().toBool(); }
    QVariant value() const;
    QString text() const;         // title or shown text
    QString typeName() const;     // "Toggle", "Picker", ...
    QString navigationKey() const;
    QStringList options() const;  // a picker's option titles
    std::vector<Row> children() const;

    // Input as the user gives it, through the binding (undo steps and
    // actions happen as for a real click). False when the row is absent,
    // hidden or disabled, or cannot take the value.
    bool set(const QVariant& value);
    bool press();
    bool hover(bool inside);
    QStringList contextMenu() const;
    bool chooseContextMenuItem(const QString& title);
    // A Menu view's item, by title or identifier, chosen as in the open menu
    // (the menu need not be open; press() opens it). Its items are options().
    bool chooseMenuItem(const QString& titleOrIdentifier);

    QWidget* widget() const;      // the outer widget
    QWidget* control() const;     // the accessible control
    QString accessibleName() const;
    QString accessibleValue() const;   // what assistive technology reads as the value
    int accessibleRole() const;   // QAccessible::Role
    double highlightOpacity() const;

private:
    RenderNode* node() const { return _resolve ? _resolve() : nullptr; }
    std::function<RenderNode*()> _resolve;
};

// The open alert or confirmation dialog.
class AlertInspector {
public:
    explicit AlertInspector(std::function<PresentationState*()> resolve) : _resolve(std::move(resolve)) {}
    bool isOpen() const;
    QString title() const;
    QString message() const;
    QStringList buttons() const;
    bool press(const QString& buttonTitle);

private:
    std::function<PresentationState*()> _resolve;
};

// Reads and drives a rendered tree without a display: find rows by
// navigation key or text, read them, set values and press them through
// their bindings, and reach the sheets and alerts they present.
class Inspector {
public:
    explicit Inspector(HostingWidget& host);

    Row row(const QString& navigationKey) const;
    Row rowWithText(const QString& text) const;
    // The row whose accessible control is the widget (none: exists() false).
    Row rowForControl(const QWidget* control) const;
    Row root() const;

    // The topmost open sheet (or popover); isOpen() is false when none is.
    Inspector sheet() const;
    AlertInspector alert() const;
    int openSheetCount() const;

    // For a sheet inspector.
    bool isOpen() const;
    bool pressDefault();   // Return
    QWidget* defaultButton() const;   // what Return presses (null: none)
    void cancel();         // Escape
    QWidget* window() const;

private:
    using Roots = std::function<std::vector<RenderNode*>()>;
    Inspector(Roots roots, std::function<PresentationState*()> presentation, HostingWidget* host)
        : _roots(std::move(roots)), _presentation(std::move(presentation)), _host(host) {}
    std::vector<PresentationState*> openPresentations(bool alerts) const;
    Roots _roots;
    std::function<PresentationState*()> _presentation;
    HostingWidget* _host;
};

} // namespace Vistra
