/*
 * Describes one application in the text-size list: its name, its icon and its font size category.
 * The name is settled once, in the constructor, while the category is kept in step with the
 * defaults handler this object owns. A change in the handler is copied here as it happens; a
 * change made here reaches the handler and is written only when applyFontSizeCategory is called.
 */
#include "Pages/FontsSettings/BVPBundleWithFontSetting.h"

#include "Pages/FontsSettings/BVPApplicationRecords.h"
#include "Pages/FontsSettings/BVPFontsApplicationProvider.h"
#include "Platform/DesktopEntry.h"
#include "Platform/Localization.h"

BVPBundleWithFontSetting::BVPBundleWithFontSetting(std::unique_ptr<BVPFontDefaultsHandler> handler,
                                                   const std::optional<QString>& nameKey)
    : _defaultsHandler(std::move(handler)) {
    _type = BundleTypes::Generic;
    // Read through the member, since the handler parameter has been moved from; the handler must
    // not be null.
    _bundleID = _defaultsHandler->bundleID();
    _iconIdentifier = _bundleID;
    _iconKind = SettingsHostFramework::IconKind::application;

    // The first source that applies names the application: the caller's key, the desktop entry,
    // the system application's key, then the unknown-application text.
    if (nameKey) {
        _name = *nameKey;
        _displayName = Platform::localized(*nameKey);
    } else if (const auto entry = BVPApplicationRecords::find(_bundleID)) {
        // The entry's own Name is the application's name; what a file
        // manager shows for the entry is its Name in the user's language.
        const auto plain = Platform::DesktopEntry::read(entry->path, QStringLiteral("C"));
        const QString infoName = plain ? plain->name : QString();
        const QString shownName = entry->name;
        if (infoName.isEmpty()) {
            // An entry without a plain name counts as unknown in _name, yet the user still sees
            // its translated name or, failing that, the identifier.
            _name = QString::fromLatin1(unknownAppKey);
            _displayName = shownName.isEmpty() ? _bundleID : shownName;
        } else if (shownName == infoName) {
            _name = infoName;
            // Equal names mean the entry brought no translation of its own, so the pane's texts
            // are asked; a pair such as Files and Dateien is kept as it stands below.
            _displayName = Platform::localized(infoName);
        } else {
            _name = infoName;
            _displayName = shownName;
        }
    } else if (const auto systemKey = BVPFontsApplicationProvider::defaultApplicationNameKey(_bundleID)) {
        // A system application keeps its name where no desktop entry gives
        // one; its icon comes from the pane's own drawings then.
        _name = *systemKey;
        _displayName = Platform::localized(*systemKey);
    } else {
        _name = QString::fromLatin1(unknownAppKey);
        _displayName = Platform::localized(QString::fromLatin1(unknownAppKey));
    }

    _allowToCustomize = _defaultsHandler->allowsToCustomize();
    fontSizeCategory = _defaultsHandler->fontSizeCategory.get();
    _defaultsHandler->fontSizeCategory.onChange(this, [this](const FontSizeCategory& category) {
        fontSizeCategory = category;
    });
}

BVPBundleWithFontSetting::~BVPBundleWithFontSetting() = default;

Vistra::View BVPBundleWithFontSetting::icon() const {
    return SettingsHostFramework::iconView(_iconIdentifier, SettingsIconStyle::formMedium, _iconKind);
}

void BVPBundleWithFontSetting::setIcon(const QString& identifier, SettingsHostFramework::IconKind kind) {
    _iconIdentifier = identifier;
    _iconKind = kind;
}

void BVPBundleWithFontSetting::applyFontSizeCategory() {
    // An unchanged category is not written again.
    if (fontSizeCategory.get() == _defaultsHandler->fontSizeCategory.get()) return;
    // Set before the write, which takes no argument. The observer from the constructor may copy
    // the value back, but it is the same one.
    _defaultsHandler->fontSizeCategory = fontSizeCategory.get();
    _defaultsHandler->writeFontSizeCategory();
}

#include "moc_BVPBundleWithFontSetting.cpp"
