#pragma once

#include "Vistra/View.h"

#include <QVariantList>

namespace Vistra {

// A stack of pages bound to a path of values: the root page, then one page
// per value, made by destination(value). The last page shows. Links inside
// push their value on the path; the host's back button drops the last one.
class NavigationStack : public View {
public:
    NavigationStack(Binding<QVariantList> path, View root, std::function<View(const QVariant&)> destination);
};

// A row that opens the page for value in the enclosing navigation stack.
class NavigationLink : public View {
public:
    NavigationLink(LocalizedString title, QVariant value);
    NavigationLink icon(const QString& name) const;
};

} // namespace Vistra
