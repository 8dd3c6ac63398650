#pragma once

#include "Vistra/View.h"

#include <functional>

class QWidget;

namespace Vistra {

// A classic widget shown in a view tree. Hosted(widget) shows that very
// widget, which its owner keeps: it is handed back (unparented) when the
// view goes, and updates leave it alone. Hosted(factory) makes one widget
// when the view appears and deletes it when the view goes.
class Hosted : public View {
public:
    explicit Hosted(QWidget* widget);
    explicit Hosted(std::function<QWidget*()> factory);
};

} // namespace Vistra
