#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

// Navigation keys: one small enumeration per page or sheet. A key's text is
// its case name; it serves as the row's accessibility identifier and,
// lower-cased, as the search and reveal key.
//
//   BVP_NAV_KEYS(DisplayNavKeys, AX_REDUCE_TRANSPARENCY, AX_INCREASE_CONTRAST)
//
// declares `enum class DisplayNavKeys` with those cases in that order, and
// makes `rawValue`, `allCases<DisplayNavKeys>()`, `navKeyForAnchor<…>()` and
// `AnyNavKey` work for it.

namespace NavKeys {

// Splits the stringified case list of the macro into case names, once.
QStringList splitCaseList(std::string_view list);

template <class E>
struct Traits;  // specialised by BVP_NAV_KEYS

template <class E>
const QStringList& caseNames() {
    static const QStringList names = splitCaseList(Traits<E>::caseList);
    return names;
}

} // namespace NavKeys

template <class E, class = decltype(NavKeys::Traits<E>::enumeration)>
QString rawValue(E key) {
    return NavKeys::caseNames<E>().at(static_cast<int>(key));
}

template <class E>
std::vector<E> allCases() {
    std::vector<E> out;
    const int n = int(NavKeys::caseNames<E>().size());
    out.reserve(n);
    for (int i = 0; i < n; ++i) out.push_back(static_cast<E>(i));
    return out;
}

// The case whose name is exactly text (letter case counts), as decoding a
// stored raw value does; none for any other text.
template <class E>
std::optional<E> navKeyFromRawValue(const QString& text) {
    const qsizetype i = NavKeys::caseNames<E>().indexOf(text);
    if (i < 0) return std::nullopt;
    return static_cast<E>(i);
}

// The first case whose lower-cased name equals the lower-cased anchor.
template <class E>
std::optional<E> navKeyForAnchor(const QString& anchor) {
    const QString wanted = anchor.toLower();
    const auto& names = NavKeys::caseNames<E>();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).toLower() == wanted) return static_cast<E>(i);
    return std::nullopt;
}

// A key of any navigation-key enumeration.
struct AnyNavKey {
    const char* enumeration = nullptr;
    QString name;

    AnyNavKey() = default;
    template <class E, class = decltype(NavKeys::Traits<E>::enumeration)>
    AnyNavKey(E key) : enumeration(NavKeys::Traits<E>::enumeration), name(rawValue(key)) {}

    bool isValid() const { return enumeration != nullptr; }
    QString text() const { return name; }
    bool operator==(const AnyNavKey& other) const {
        return name == other.name && std::string_view(enumeration ? enumeration : "") ==
                                         std::string_view(other.enumeration ? other.enumeration : "");
    }
};

// All cases of the given enumerations as type-erased keys: each enumeration in
// its declaration order, the enumerations in the order given.
template <class... Es>
std::vector<AnyNavKey> anyKeys() {
    std::vector<AnyNavKey> out;
    auto append = [&out](auto cases) {
        for (auto key : cases) out.emplace_back(key);
    };
    (append(allCases<Es>()), ...);
    return out;
}

#define BVP_NAV_KEYS(Name, ...)                                                  \
    enum class Name { __VA_ARGS__ };                                             \
    template <>                                                                  \
    struct NavKeys::Traits<Name> {                                               \
        static constexpr const char* enumeration = #Name;                        \
        static constexpr std::string_view caseList = #__VA_ARGS__;               \
    };
