#pragma once

// The whole names behind names shown cut (ShownName.h), so assistive
// technology reads the name, never its cut form.

#include <QString>

namespace Vistra {

// Remembers that cut is how whole shows cut short.
void rememberCutName(const QString& cut, const QString& whole);

// text with each name cut lately put back whole: what assistive technology
// reads of a label, button or row showing such a name, however it was made
// (an alert's sentence, a classic button's title). Text without a cut name
// comes back as it is.
QString withWholeNames(const QString& text);

} // namespace Vistra
