#pragma once

#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include <QString>
#include <memory>

// Applications that size their text by the preferred content-size category
// ("UIPreferredContentSizeCategoryName"), kept in the global domain for all
// of them or in one application's own domain. One handler stands for the
// global domain and receives new global sizes; an application's handler that
// follows the global size removes its own name, so the application falls
// back to the global domain's.
class BVPUIContentSizeFontHandler : public BVPFontDefaultsHandler {
    Q_OBJECT
public:
    // None while LargeTextCorbix is off, or (logged) for an application
    // without a desktop entry.
    static std::unique_ptr<BVPUIContentSizeFontHandler> make(const QString& bundleID);

    static constexpr char categoryNameKey[] = "UIPreferredContentSizeCategoryName";
    static constexpr char isCustomKey[] = "UIContentSizeIsCustom";
    static constexpr char changedNotification[] = "OrvellePreferredContentSizeCategoryChangedNotification";
    // The thirteen sizes an application can show: no XXXS, no XXXL.
    static const std::vector<FontSizeCategory>& contentSizes();

    bool isGlobalDomain() const { return _isGlobalDomain; }

    // "ZKTSContentSizeCategory…" for a category; empty for the markers.
    static QString contentSizeName(const FontSizeCategory& category);
    static FontSizeCategory fontSizeCategoryForContentSizeName(const QString& contentSizeName);

    FontSizeCategory fontSizeCategoryFromDefaults() override;
    void writeFontSizeCategory() override;
    void followGlobalFontSizeCategory(const FontSizeCategory& global) override;
    bool writeToDefaults(const FontSizeCategory& category) override;
    FontSizeCategory closestSupportedCategory(const FontSizeCategory& category) override;

    // Stores the platform name of the category with storeAs (or removes it),
    // removes the custom flag and posts the content-size notification.
    bool writeContentSizeCategory(const QString& storeAs);

private:
    BVPUIContentSizeFontHandler() = default;
    bool _isGlobalDomain = false;
};
