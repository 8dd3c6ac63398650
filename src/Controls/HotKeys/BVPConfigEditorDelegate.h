#pragma once

#include <QString>
#include <optional>

class BVPVoiceControlConfigKeyEditor;

// What a key-combination capture field reports, and what it asks.
class BVPConfigEditorDelegate {
public:
    virtual ~BVPConfigEditorDelegate() = default;

    // Escape, or the field gave up focus while it should finish on resign.
    virtual void controlTextCancelEditing(BVPVoiceControlConfigKeyEditor* field) = 0;
    // Whether Delete, Forward Delete or Clear without modifiers clears the combination.
    virtual bool controlTextShouldAllowClear(BVPVoiceControlConfigKeyEditor* field) = 0;
    // A combination (or its clearing) was recorded.
    virtual void controlTextDone(BVPVoiceControlConfigKeyEditor* field) = 0;
    // The text the field shows when it takes focus; none keeps its text.
    virtual std::optional<QString> editShortcutPlaceHolder(BVPVoiceControlConfigKeyEditor* field) = 0;
    // Losing focus ends editing, and the field takes focus when it is placed.
    virtual bool finishOnResign() = 0;
    // The field took focus.
    virtual void controlTextDidBeginEditing(BVPVoiceControlConfigKeyEditor* field) {}
};
