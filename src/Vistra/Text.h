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
    // At most lines lines high however narrow, as tall as the text needs up
    // to them; plain text past them is shown cut and read whole.
    Text lineLimit(int lines) const;
};

} // namespace Vistra
