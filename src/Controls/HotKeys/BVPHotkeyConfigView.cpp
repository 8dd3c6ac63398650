/*
 * Puts the key capture field into a view tree and carries what it records to the bound key. The
 * element makes the field together with a coordinator, and refreshes the coordinator's fields on
 * each update. The field reports to the coordinator, which turns the recorded character, key and
 * modifiers into a BVPHotkeyKey, sets the binding, runs onFinish and then asks the tree to
 * rebuild.
 */
#include "Controls/HotKeys/BVPHotkeyConfigView.h"

#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Vistra/Element.h"
#include "Vistra/Renderer.h"

namespace {

struct CoordinatorState : Vistra::NodeState {
    std::shared_ptr<BVPHotkeyConfigView::Coordinator> coordinator;
};

class HotkeyConfigElement : public Vistra::ElementBase<HotkeyConfigElement> {
public:
    BVPHotkeyConfigView::Fields fields;
    bool focusOnAppear = false;

    const char* typeName() const override { return "HotkeyConfig"; }
    QWidget* create(Vistra::RenderNode& node) const override {
        auto coordinator = std::make_shared<BVPHotkeyConfigView::Coordinator>(fields);
        auto* field = new BVPVoiceControlConfigKeyEditor(coordinator);
        field->setAllowsHighFunctionKeys(true);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The node state holds the coordinator so that update can reach the same object the field
        // reports to.
        node.stateAs<CoordinatorState>().coordinator = coordinator;
        node.control = field;
        if (focusOnAppear) {
            QPointer<QWidget> target = field;
            // The field has no parent yet, so the focus request is queued. The guarded pointer
            // covers a field deleted before the queue runs.
            node.renderer->queue([target] {
                if (target) target->setFocus(Qt::OtherFocusReason);
            });
        }
        return field;
    }
    void update(Vistra::RenderNode& node, const Element*) const override {
        auto& coordinator = *node.stateAs<CoordinatorState>().coordinator;
        coordinator.parent = fields;
        Vistra::RenderNode* n = &node;
        QPointer<QWidget> alive = node.widget;
        // This callback and modifiersOnly are set only in update, so a new field needs one update
        // before it records.
        coordinator.changed = [n, alive] {
            if (alive) n->changed();
        };
        static_cast<BVPVoiceControlConfigKeyEditor*>(node.control.data())->modifiersOnly = fields.modifiersOnly;
    }
    QString text(const Vistra::RenderNode& node) const override {
        return static_cast<const BVPVoiceControlConfigKeyEditor*>(node.control.data())->text();
    }
    QString accessibleTitle(const Vistra::RenderNode&) const override { return {}; }
    QVariant value(const Vistra::RenderNode& node) const override { return text(node); }
};

} // namespace

BVPHotkeyConfigView::BVPHotkeyConfigView(Fields fields) : View(std::make_shared<HotkeyConfigElement>()) {
    editElement<HotkeyConfigElement>().fields = std::move(fields);
}

BVPHotkeyConfigView BVPHotkeyConfigView::focusedOnAppear() const {
    BVPHotkeyConfigView v = *this;
    v.editElement<HotkeyConfigElement>().focusOnAppear = true;
    return v;
}

void BVPHotkeyConfigView::Coordinator::controlTextCancelEditing(BVPVoiceControlConfigKeyEditor*) { finish(); }

bool BVPHotkeyConfigView::Coordinator::controlTextShouldAllowClear(BVPVoiceControlConfigKeyEditor*) {
    return parent.allowClear;
}

void BVPHotkeyConfigView::Coordinator::controlTextDone(BVPVoiceControlConfigKeyEditor* field) {
    if (field) {
        std::uint16_t charCode = BVPHotkeyKey::none;
        if (const auto characters = field->charCode(); characters && !characters->isEmpty()) {
            const char16_t first = characters->at(0).unicode();
            // Only ASCII is kept as a character: "p" is stored as 0x70, while "é" (0xE9) leaves
            // 0xFFFF and the key code alone names the key.
            if (first < 0x80) charCode = first;
        }
        const std::uint16_t keyCode = field->key() ? std::uint16_t(*field->key()) : BVPHotkeyKey::none;
        auto modifiers = std::uint32_t(field->modifier());
        // Modifiers without a character or key count only where modifiersOnly is set. Elsewhere
        // they are dropped, and the binding gets {0xFFFF, 0xFFFF, 0}, which equals
        // BVPHotkeyKey::empty().
        if (charCode == BVPHotkeyKey::none && keyCode == BVPHotkeyKey::none && modifiers != 0 &&
            !parent.modifiersOnly)
            modifiers = 0;
        parent.hotkey.set(BVPHotkeyKey{charCode, keyCode, modifiers});
    }
    finish();
}

std::optional<QString> BVPHotkeyConfigView::Coordinator::editShortcutPlaceHolder(BVPVoiceControlConfigKeyEditor*) {
    return QString();
}

bool BVPHotkeyConfigView::Coordinator::finishOnResign() { return parent.shouldFinishOnResign; }

void BVPHotkeyConfigView::Coordinator::finish() {
    // Runs before the rebuild request, so the rebuilt tree already shows what onFinish changed.
    if (parent.onFinish) parent.onFinish();
    if (changed) changed();
}
