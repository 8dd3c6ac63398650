/*
 * Draws one shortcut row that switches between a text and a recorder. The row whose identifier
 * equals editingID shows the recorder. Activating the text sets that binding and posts the begin
 * notification; finishing or clearing empties it and posts the end notification. ShortcutLabel
 * turns mouse and keyboard input into a callback, ShortcutTextElement connects that callback to
 * the view tree, and line() puts the pieces together.
 */
#include "Controls/HotKeys/BVPHotKeyConfigRowView.h"

#include "Controls/BVPID.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/HotKeys/BVPHotkeyConfigView.h"
#include "Controls/HotKeys/BVPHotkeyModel.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/Support/BVSettingsDomain.h"
#include "Vistra/Accessibility.h"
#include "Vistra/Button.h"
#include "Vistra/Element.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Text.h"
#include "Vistra/WidgetSupport.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

using namespace Vistra;

namespace {

// The shortcut's text; a double click, Return or Space activates it.
class ShortcutLabel : public QLabel {
public:
    std::function<void()> onActivate;

    // A QLabel takes no keyboard focus by default; strong focus lets Tab and a click reach it,
    // which the key handler below depends on.
    ShortcutLabel() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (onActivate) onActivate();
        event->accept();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Enter on the numeric keypad arrives with KeypadModifier set, so that bit is masked out;
        // otherwise the key would count as modified and not activate.
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int key = event->key();
        if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && onActivate) {
            onActivate();
            return;
        }
        QLabel::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

class ShortcutTextElement : public ElementBase<ShortcutTextElement> {
public:
    LocalizedString content;
    std::function<void()> activate;

    const char* typeName() const override { return "HotkeyShortcut"; }
    QWidget* create(RenderNode& node) const override {
        auto* label = new ShortcutLabel;
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        RenderNode* n = &node;
        // The callback holds the node, not this element, and activateNode asks the node for its
        // element at call time. A new element on the same node therefore needs no reconnecting,
        // and update() only refreshes text and style.
        label->onActivate = [n] { activateNode(*n); };
        // Assistive technology presses it as Return does: recording starts.
        exposePressAction(label, [n] { n->element().press(*n); });
        return label;
    }
    void update(RenderNode& node, const Element*) const override {
        auto* label = static_cast<QLabel*>(node.widget.data());
        setLabelText(node, label, content.resolved());
        applyTextStyle(node, label);
    }
    QString text(const RenderNode&) const override { return content.resolved(); }
    QVariant value(const RenderNode&) const override { return content.resolved(); }
    // Returns false without acting when the node accepts no input, so a caller can tell a refused
    // press from a performed one.
    bool press(RenderNode& node) const override {
        if (!node.acceptsInput()) return false;
        activateNode(node);
        return true;
    }
    static void activateNode(RenderNode& node) { node.perform(node.elementAs<ShortcutTextElement>().activate); }
};

View ShortcutText(LocalizedString content, std::function<void()> activate) {
    auto element = std::make_shared<ShortcutTextElement>();
    element->content = std::move(content);
    element->activate = std::move(activate);
    return View(element);
}

void post(const char* name) { Platform::Services::current().distributedCenter().post(QString::fromLatin1(name)); }

} // namespace

// line() adds neither the observation nor the navigation key, so code that calls it directly has
// to supply them if it needs them.
View BVPHotKeyConfigRowView::body() const { return BVPObserved(hotkey, BVPID(line(Text(titleKey)), navKey)); }

View BVPHotKeyConfigRowView::line(View leading, bool leadingForced) const {
    BVPHotkeyModel* model = hotkey;
    const Binding<QString> editing = editingID;
    const QString identifier = model->identifier.get();
    const bool forced = leadingForced || model->isForced();
    // Forcing wins over editing, so a row that is locked while being recorded goes back to its
    // text when it is next built. The empty check matters because an empty editingID means that no
    // row is edited: without it, a shortcut with no identifier would match and open its recorder.
    const bool isEditing = !forced && !identifier.isEmpty() && editing.get() == identifier;

    // The shown shortcut and the recorder with its clear button take turns:
    // every row after the switch carries a key, so none binds to another's widgets.
    std::vector<View> items{std::move(leading), Spacer()};
    if (!isEditing) {
        const auto display = model->hotkeyDisplayString();
        const bool hasText = display && !display->isEmpty();
        const LocalizedString shown = hasText ? verbatim(*display) : LocalizedString("hotkey.none");
        // The button says which shortcut it is and its key combination.
        const QString name = titleKey.resolved() + QStringLiteral(", ") + shown.resolved();
        // The binding is set before the notification is posted, so editing has already been
        // assigned to this row when the announcement goes out.
        View text = ShortcutText(shown, [model, editing] {
                        editing.set(model->identifier.get());
                        post(BVDomainHotkeyConfigBeginNotification);
                    })
                        .accessibilityLabel(verbatim(name))
                        .accessibilityValue(shown)
                        .accessibilityTraits(AccessibilityTraits{.isButton = true});
        // A locked shortcut cannot be recorded: its tooltip says why instead.
        text = forced ? BVPLockedControl(text, true) : text.help("hotkey.edit");
        items.push_back((hasText ? text : text.foregroundStyle(Foreground::Secondary).font(Font::Caption))
                            .id(QStringLiteral("shortcut")));
    } else {
        // Shared by the clear button and the recorder's onFinish, so both ways out empty the
        // binding and post the end notification.
        auto endEditing = [editing] {
            editing.set(QString());
            post(BVDomainHotkeyConfigEndedNotification);
        };
        // The key and the conflict flag are reset before editing ends, so the row returns to its
        // text with both up to date.
        auto clear = [model, endEditing] {
            model->setKey(BVPHotkeyKey{std::nullopt, std::nullopt, 0});
            model->conflicted = false;
            endEditing();
        };
        // Reads and writes go straight to the model, which leaves endEditing nothing to save.
        Binding<BVPHotkeyKey> key(model, [model] { return model->key().get(); },
                                  [model](const BVPHotkeyKey& k) { model->setKey(k); });
        View field = BVPHotkeyConfigView({.hotkey = key,
                                          .allowClear = false,
                                          .onFinish = endEditing,
                                          .modifiersOnly = modifiersOnly,
                                          .shouldFinishOnResign = false})
                         .focusedOnAppear()
                         .accessibilityLabel(titleKey)
                         .frame(FrameSpec{.width = 90});
        items.push_back(
            Button("hotkey.clear", clear).icon(QStringLiteral("edit-clear")).buttonStyle(ButtonStyle::Borderless).id(
                QStringLiteral("clear")));
        items.push_back(field.id(QStringLiteral("recorder")));
    }
    // The mark stays in the list under its own key whether or not there is a conflict; only its
    // absent() state changes.
    items.push_back(Image(QStringLiteral("dialog-warning"))
                        .accessibilityLabel("hotkey.conflict")
                        .help("hotkey.conflict")
                        .absent(!model->conflicted.get())
                        .id(QStringLiteral("conflict")));
    return VStack{HStack(std::move(items)).alignment(Alignment::Center), BVPForcedReason(forced)}
        .alignment(Alignment::Leading)
        .spacing(2);
}
