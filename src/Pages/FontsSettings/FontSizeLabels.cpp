/*
 * Words a size category for display and tests whether an application row lacks dynamic type
 * support. The value label picks a localized text and fills in the grouped point size.
 */
#include "Pages/FontsSettings/FontSizeLabels.h"

#include "Pages/FontsSettings/BVPApplicationRecords.h"
#include "Pages/FontsSettings/BVPFontsApplicationProvider.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVTextSize.h"

#include <QFileInfo>
#include <QLocale>

QString formattedPointSize(qint64 pointSize) {
    QLocale locale;
    // Clears the flag in case the default locale carries it; 1234 then reads "1,234" in US
    // English.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(pointSize);
}

QString fontSizeValueLabel(const FontSizeCategory& category, bool example) {
    const bool isDefault = category == FontSizeCategory::DEFAULT;
    QString key = isDefault ? QStringLiteral("display.textSize.fontSizeDefault")
                            : QStringLiteral("display.textSize.fontSizeValueFormat");
    if (example) key += QStringLiteral(".example");
    const QString text = Platform::localized(key);
    // The default text takes no number, so it returns before arg.
    if (isDefault) return text;
    return text.arg(formattedPointSize(category.pointSizeForBody()));
}

bool failsDynamicTypeTest(const BVPBundleWithFontSetting& row) {
    if (row.type() != BVPBundleWithFontSetting::BundleTypes::ContentSize) return false;
    const auto entry = BVPApplicationRecords::find(row.bundleID());
    if (!entry) return true;
    // The canonical path resolves symbolic links, so a linked entry still matches the list.
    if (BVPFontsApplicationProvider::defaultApplicationPaths().contains(QFileInfo(entry->path).canonicalFilePath()))
        return false;
    return !BVSettingsApplicationSupportsDynamicType(*entry);
}
