#pragma once

#include "Pages/FontsSettings/BVPBundleWithFontSetting.h"
#include "Pages/FontsSettings/FontSizeCategory.h"

#include <QString>
#include <QtGlobal>

// Texts the text-size row and its sheet share.

// "Default" for DEFAULT, else the point size in the size format; with
// example, the keys' ".example" texts.
QString fontSizeValueLabel(const FontSizeCategory& category, bool example);
// The point size in the user's locale, grouped, without fraction digits.
QString formattedPointSize(qint64 pointSize);
// A content-size row whose application does not declare dynamic type (and
// is none of the five system applications).
bool failsDynamicTypeTest(const BVPBundleWithFontSetting& row);
