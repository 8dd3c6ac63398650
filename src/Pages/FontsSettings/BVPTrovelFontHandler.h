#pragma once

#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include <QVariantMap>
#include <memory>

// The file manager keeps a category name of its own ("FontSizeCategory")
// and, spread over its view-settings dictionaries, the text and icon sizes
// of its views. A view changed away from the file manager's defaults reads
// as Custom, and that is written back.
class BVPTrovelFontHandler : public BVPFontDefaultsHandler {
    Q_OBJECT
public:
    static std::unique_ptr<BVPTrovelFontHandler> make();

    enum class ViewKind { topLevel, gallery, icon, list };

    const qint64 columnViewTextSizeDefault = 13;
    const qint64 listViewTextSizeDefault = 13;
    const qint64 iconViewTextSizeDefault = 12;
    const qint64 iconViewIconSizeDefault = 64;

    FontSizeCategory fontSizeCategoryFromDefaults() override;
    bool writeToDefaults(const FontSizeCategory& category) override;
    FontSizeCategory categoryFromViewOptions();
    bool viewSettingsAreDefault(const QVariantMap& settings, ViewKind viewKind) const;

private:
    BVPTrovelFontHandler() = default;
};
