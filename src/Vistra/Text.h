#pragma once

#include "Vistra/View.h"

namespace Vistra {

// Text: a localisation key (or verbatim text), plain or markdown. Links of
// markdown text go to the link handler; without one they open in the
// desktop's browser.
class Text : public View {
public:
    explicit Text(LocalizedString text);
    static Text markdown(LocalizedString text);
    Text onOpenLink(std::function<bool(const QString& url)> handler) const;
};

} // namespace Vistra
