#pragma once

#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include <memory>

// Messages keeps its point size twice ("TextFontSize", "CustomFontSize") and
// a size step from 1 to 7 ("TextSize"); the first is what it shows.
class BVPMessagesFontHandler : public BVPFontDefaultsHandler {
    Q_OBJECT
public:
    static std::unique_ptr<BVPMessagesFontHandler> make();

    FontSizeCategory fontSizeCategoryFromDefaults() override;
    bool writeToDefaults(const FontSizeCategory& category) override;

private:
    BVPMessagesFontHandler() = default;
};
