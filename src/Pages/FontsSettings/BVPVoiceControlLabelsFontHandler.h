#pragma once

#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include <memory>

// The size of the numbers and names voice control lays over the screen
// ("ZVKLabelFontSize", a body point size). It only follows the global size.
class BVPVoiceControlLabelsFontHandler : public BVPFontDefaultsHandler {
    Q_OBJECT
public:
    static std::unique_ptr<BVPVoiceControlLabelsFontHandler> make();

    FontSizeCategory fontSizeCategoryFromDefaults() override;
    bool writeToDefaults(const FontSizeCategory& category) override;

private:
    BVPVoiceControlLabelsFontHandler() = default;
};
