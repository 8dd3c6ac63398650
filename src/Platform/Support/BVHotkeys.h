#pragma once

#include <QString>
#include <cstdint>

// Stored keyboard shortcuts of zoom and of the reader, by identifier: a
// character code and a key code (0xFFFF when the combination has none) and
// the modifier flags.
//
// The getters answer FALSE when a combination is stored for the identifier,
// after writing it to the three results; they answer true, leaving the
// results as they were, when none is stored. Callers rely on exactly this:
// after a false answer the three results hold the stored combination.
//
// Each product keeps one setting, a dictionary from identifier to
// {"charCode", "keyCode", "modifiers"}; a setter changes one entry under the
// store's lock and posts its settings domain's notification only when the
// entry changed.

bool BVZoomGetHotkey(const QString& identifier, std::uint16_t* charCode, std::uint16_t* keyCode,
                     std::uint32_t* modifiers);
void BVZoomSetHotkey(const QString& identifier, std::uint16_t charCode, std::uint16_t keyCode, std::uint32_t modifiers);

bool BVAccessibilityReaderGetHotkey(const QString& identifier, std::uint16_t* charCode, std::uint16_t* keyCode,
                                    std::uint32_t* modifiers);
void BVAccessibilityReaderSetHotkey(const QString& identifier, std::uint16_t charCode, std::uint16_t keyCode,
                                    std::uint32_t modifiers);

// Management forces the product's combinations: its setters are refused.
bool BVZoomHotkeysAreForced();
bool BVAccessibilityReaderHotkeysAreForced();
