#pragma once

#include "Controls/HotKeys/BVPConfigEditorDelegate.h"
#include "Controls/HotKeys/BVPHotkeyKey.h"
#include "Vistra/View.h"

#include <functional>

// A key-combination capture field in a view tree: each combination it
// records is written to the bound key, then onFinish runs (also on Escape).
// A new field is made each time the view appears.
class BVPHotkeyConfigView : public Vistra::View {
public:
    struct Fields {
        Vistra::Binding<BVPHotkeyKey> hotkey;
        bool allowClear = false;
        std::function<void()> onFinish;
        bool modifiersOnly = false;
        bool shouldFinishOnResign = false;
    };

    explicit BVPHotkeyConfigView(Fields fields);

    // The new field takes keyboard focus when it appears.
    BVPHotkeyConfigView focusedOnAppear() const;

    // The field's delegate: answers its questions from the view and writes
    // what it records.
    class Coordinator : public BVPConfigEditorDelegate {
    public:
        explicit Coordinator(Fields parent) : parent(std::move(parent)) {}

        Fields parent;
        // Asks the tree the view sits in to rebuild after a change.
        std::function<void()> changed;

        void controlTextCancelEditing(BVPVoiceControlConfigKeyEditor* field) override;
        bool controlTextShouldAllowClear(BVPVoiceControlConfigKeyEditor* field) override;
        void controlTextDone(BVPVoiceControlConfigKeyEditor* field) override;
        std::optional<QString> editShortcutPlaceHolder(BVPVoiceControlConfigKeyEditor* field) override;
        bool finishOnResign() override;

    private:
        void finish();
    };
};
