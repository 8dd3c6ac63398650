#pragma once

#include "Framework/Host/SettingsHostFramework.h"
#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"
#include "Pages/FontsSettings/FontSizeCategory.h"
#include "Platform/Observable.h"
#include "Vistra/View.h"

#include <QString>
#include <memory>
#include <optional>

// One row of the text-size list: an application (or area) with its
// handler, the name and icon shown for it and its category. The picker
// writes fontSizeCategory; applyFontSizeCategory() pushes it into the
// handler. A change the handler adopts from its application shows here
// without being written back.
class BVPBundleWithFontSetting : public Platform::ObservableObject {
    Q_OBJECT
public:
    enum class BundleTypes { Generic, ContentSize, Menu };

    // nameKey: the model's name for an area; none for an application, whose
    // names come from its desktop entry.
    BVPBundleWithFontSetting(std::unique_ptr<BVPFontDefaultsHandler> handler, const std::optional<QString>& nameKey);
    ~BVPBundleWithFontSetting() override;

    BVPFontDefaultsHandler& defaultsHandler() const { return *_defaultsHandler; }
    const QString& bundleID() const { return _bundleID; }
    // Used in accessibility identifiers and search keys.
    const QString& name() const { return _name; }
    // Shown, and the list's sort key.
    const QString& displayName() const { return _displayName; }
    bool allowToCustomize() const { return _allowToCustomize; }
    BundleTypes type() const { return _type; }
    void setType(BundleTypes type) { _type = type; }

    // The icon: the application's, or a type identifier the model gives.
    Vistra::View icon() const;
    void setIcon(const QString& identifier, SettingsHostFramework::IconKind kind);

    Platform::Published<FontSizeCategory> fontSizeCategory{this, FontSizeCategory::UseGlobal};

    // Writes the row's category through the handler unless the handler holds it already.
    void applyFontSizeCategory();

    static constexpr char unknownAppKey[] = "display.textSize.unknownApp";

private:
    std::unique_ptr<BVPFontDefaultsHandler> _defaultsHandler;
    QString _bundleID;
    QString _name;
    QString _displayName;
    QString _iconIdentifier;
    SettingsHostFramework::IconKind _iconKind = SettingsHostFramework::IconKind::application;
    bool _allowToCustomize = false;
    BundleTypes _type = BundleTypes::Generic;
};
