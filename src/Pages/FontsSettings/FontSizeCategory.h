#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// A text size an application can be set to: one of fifteen sizes ("DEFAULT"
// being the application's own default) or one of the markers "Custom" (the
// application has a size no category matches) and "UseGlobal" (it follows
// the global size). Only the seventeen constants below exist.
class FontSizeCategory {
public:
    static const FontSizeCategory XXXS, XXS, XS, S, DEFAULT, M, L, XL, XXL, XXXL, AX1, AX2, AX3, AX4, AX5;
    static const FontSizeCategory Custom, UseGlobal;

    // The fifteen sizes, "DEFAULT" fifth: the index space of the global slider.
    static const std::array<FontSizeCategory, 15>& allSizes();
    // allSizes() followed by Custom and UseGlobal.
    static const std::vector<FontSizeCategory>& allCategories();

    // The category whose stored text is exactly rawValue.
    static std::optional<FontSizeCategory> fromRawValue(const QString& rawValue);
    // The size of that body point size (0 is DEFAULT); never a marker.
    static std::optional<FontSizeCategory> fromPointSizeForBody(qint64 pointSize);

    QString storeAs() const { return QString::fromLatin1(_storeAs.data(), qsizetype(_storeAs.size())); }
    qint64 pointSizeForBody() const { return _pointSizeForBody; }
    QString rawValue() const { return QString::fromLatin1(_rawValue.data(), qsizetype(_rawValue.size())); }
    // "FontSizeCategory." followed by storeAs().
    QString description() const;

    // Same stored text.
    friend constexpr bool operator==(const FontSizeCategory& a, const FontSizeCategory& b) {
        return a._storeAs == b._storeAs;
    }
    // By body point size: DEFAULT (0) below XXXS, the markers (-1) below everything.
    friend constexpr bool operator<(const FontSizeCategory& a, const FontSizeCategory& b) {
        return a._pointSizeForBody < b._pointSizeForBody;
    }
    friend constexpr bool operator>(const FontSizeCategory& a, const FontSizeCategory& b) { return b < a; }
    friend constexpr bool operator<=(const FontSizeCategory& a, const FontSizeCategory& b) { return !(b < a); }
    friend constexpr bool operator>=(const FontSizeCategory& a, const FontSizeCategory& b) { return !(a < b); }

private:
    constexpr FontSizeCategory(std::string_view name, qint64 pointSize)
        : _storeAs(name), _pointSizeForBody(pointSize), _rawValue(name) {}

    std::string_view _storeAs;
    qint64 _pointSizeForBody;
    std::string_view _rawValue;
};

inline constexpr FontSizeCategory FontSizeCategory::XXXS{"XXXS", 9};
inline constexpr FontSizeCategory FontSizeCategory::XXS{"XXS", 10};
inline constexpr FontSizeCategory FontSizeCategory::XS{"XS", 11};
inline constexpr FontSizeCategory FontSizeCategory::S{"S", 12};
inline constexpr FontSizeCategory FontSizeCategory::DEFAULT{"DEFAULT", 0};
inline constexpr FontSizeCategory FontSizeCategory::M{"M", 13};
inline constexpr FontSizeCategory FontSizeCategory::L{"L", 14};
inline constexpr FontSizeCategory FontSizeCategory::XL{"XL", 15};
inline constexpr FontSizeCategory FontSizeCategory::XXL{"XXL", 16};
inline constexpr FontSizeCategory FontSizeCategory::XXXL{"XXXL", 17};
inline constexpr FontSizeCategory FontSizeCategory::AX1{"AX1", 20};
inline constexpr FontSizeCategory FontSizeCategory::AX2{"AX2", 24};
inline constexpr FontSizeCategory FontSizeCategory::AX3{"AX3", 29};
inline constexpr FontSizeCategory FontSizeCategory::AX4{"AX4", 35};
inline constexpr FontSizeCategory FontSizeCategory::AX5{"AX5", 42};
inline constexpr FontSizeCategory FontSizeCategory::Custom{"Custom", -1};
inline constexpr FontSizeCategory FontSizeCategory::UseGlobal{"UseGlobal", -1};

// Hashes the raw value.
size_t qHash(const FontSizeCategory& category, size_t seed = 0);
