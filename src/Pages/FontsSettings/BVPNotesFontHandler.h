#pragma once

#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include <QString>
#include <array>
#include <memory>

// The notes application's one text-size key.
enum class NotesFonts { JTKGlobalZoomFactorIndexKey };
QString rawValue(NotesFonts key);
inline constexpr std::array<NotesFonts, 1> allNotesFonts{NotesFonts::JTKGlobalZoomFactorIndexKey};

// Notes (sandboxed) zooms its text by an index into five sizes.
class BVPNotesFontHandler : public BVPFontDefaultsHandler {
    Q_OBJECT
public:
    static std::unique_ptr<BVPNotesFontHandler> make();

    // The sizes by index, 0 to 4: also the sizes notes supports.
    static const std::vector<FontSizeCategory>& fontSizeCategoryForNotesSizeIndex();

    FontSizeCategory fontSizeCategoryFromDefaults() override;
    bool writeToDefaults(const FontSizeCategory& category) override;
    FontSizeCategory closestSupportedCategory(const FontSizeCategory& category) override;

private:
    BVPNotesFontHandler() = default;
};
