/*
 * Defines the getter and setter pairs for the hover font and colour dictionaries, and the lookup
 * from a colour slot to its store key. The pairs go through two helpers that differ only in the
 * key they are given. The colour keys are written both in the macro calls and in the lookup table,
 * and the two spellings must stay identical, or a slot would lead to a different entry than its
 * getter and setter use.
 */
#include "Platform/Support/BVHoverText.h"

namespace {

// Uses stored() instead of get(), so that an absent value stays distinct from a stored empty
// dictionary.
std::optional<QVariantMap> copyDictionary(const char* key) {
    return BVSetting<QVariantMap>{key, BVHoverTextSettingsDomain, {}}.stored();
}

void storeDictionary(const char* key, const std::optional<QVariantMap>& value) {
    // The current value is ignored because the whole dictionary is replaced. An invalid QVariant
    // stands for removal, while an empty dictionary is still a value.
    BVSettingStore::update(key, BVHoverTextSettingsDomain,
                           [&](const QVariant&) { return value ? QVariant(*value) : QVariant(); });
}

} // namespace

// Font setters take an optional and can remove the value. Colour setters take a plain dictionary,
// which converts to an optional that holds a value, so they store an empty dictionary rather than
// remove the key.
#define BV_HOVER_DICTIONARY(Copier, Setter, Key, Parameter)                         \
    std::optional<QVariantMap> Copier() { return copyDictionary(Key); }             \
    void Setter(const Parameter& value) { storeDictionary(Key, value); }

BV_HOVER_DICTIONARY(BVHoverTextCopyFont, BVHoverTextSetFont, BVHoverTextFontKey, std::optional<QVariantMap>)
BV_HOVER_DICTIONARY(BVHoverTypingCopyFont, BVHoverTypingSetFont, BVHoverTypingFontKey, std::optional<QVariantMap>)
BV_HOVER_DICTIONARY(BVHoverColorCopyFont, BVHoverColorSetFont, "hoverColorFont", std::optional<QVariantMap>)

BV_HOVER_DICTIONARY(BVHoverTextCopyCustomFontColor, BVHoverTextSetCustomFontColor, "hoverTextFontColor", QVariantMap)
BV_HOVER_DICTIONARY(BVHoverTextCopyCustomBackgroundColor, BVHoverTextSetCustomBackgroundColor,
                    "hoverTextBackgroundColor", QVariantMap)
BV_HOVER_DICTIONARY(BVHoverTextCopyBorderColor, BVHoverTextSetBorderColor, "hoverTextBorderColor", QVariantMap)
BV_HOVER_DICTIONARY(BVHoverTextCopyElementHighlightColor, BVHoverTextSetElementHighlightColor,
                    "hoverTextElementHighlightColor", QVariantMap)
BV_HOVER_DICTIONARY(BVHoverTextCopyCustomCursorColor, BVHoverTextSetCustomCursorColor, "hoverTextCursorColor",
                    QVariantMap)
BV_HOVER_DICTIONARY(BVHoverTypingCopyCustomFontColor, BVHoverTypingSetCustomFontColor, "hoverTypingFontColor",
                    QVariantMap)
BV_HOVER_DICTIONARY(BVHoverTypingCopyCustomBackgroundColor, BVHoverTypingSetCustomBackgroundColor,
                    "hoverTypingBackgroundColor", QVariantMap)
BV_HOVER_DICTIONARY(BVHoverTypingCopyBorderColor, BVHoverTypingSetBorderColor, "hoverTypingBorderColor", QVariantMap)
BV_HOVER_DICTIONARY(BVHoverTypingCopyElementHighlightColor, BVHoverTypingSetElementHighlightColor,
                    "hoverTypingElementHighlightColor", QVariantMap)

const char* BVHoverColorStoreKey(const char* slot) {
    static const struct {
        const char* slot;
        const char* key;
    } slots[] = {
        {kHoverTextForegroundColorAxId, "hoverTextFontColor"},
        {kHoverTextBackgroundColorAxId, "hoverTextBackgroundColor"},
        {kHoverTextBorderColorAxId, "hoverTextBorderColor"},
        {kHoverTextElementHighlightColorAxId, "hoverTextElementHighlightColor"},
        {kHoverTypingForegroundColorAxId, "hoverTypingFontColor"},
        {kHoverTextInsertionPointColorAxId, "hoverTextCursorColor"},
        {kHoverTypingBackgroundColorAxId, "hoverTypingBackgroundColor"},
        {kHoverTypingBorderColorAxId, "hoverTypingBorderColor"},
        {kHoverTypingElementHighlightColorAxId, "hoverTypingElementHighlightColor"},
    };
    // Compares text, not pointers, and a null slot matches no entry. For example,
    // AX_HOVER_TEXT_INSERTION_COLOR gives hoverTextCursorColor. The result is a string literal, so
    // callers must not free it.
    for (const auto& entry : slots)
        if (qstrcmp(entry.slot, slot) == 0) return entry.key;
    return nullptr;
}
