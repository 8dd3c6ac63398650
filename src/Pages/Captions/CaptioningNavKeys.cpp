/*
 * Supplies search with the rows of the captions page and the titles to show for them. The keys
 * come from the key type itself, while the titles are a table written by hand, and the two are
 * joined by key. A key added to CaptioningNavKeys therefore reaches search without a change here,
 * but gets its title only from a new line in the table.
 */
#include "Pages/Captions/CaptioningNavKeys.h"

std::vector<AnyNavKey> captionsSearchKeys() { return anyKeys<CaptioningNavKeys>(); }

// Builds the table on the first call and returns the same one afterwards, so the reference stays
// valid for callers that keep it.
const std::vector<SearchTitleLine>& captionsSearchTitles() {
    // The override rows share the one title "caption.override" and would look alike in search
    // results, so each is also placed under the title of the row it belongs to. The override of
    // the text size, for example, comes under "caption.textSize". Key names and title names do not
    // always agree: the window colour and opacity take the "highlight" titles, and the default
    // font takes "caption.font". Look a title up here and do not derive it from the key.
    static const std::vector<SearchTitleLine> lines{
        {CaptioningNavKeys::AX_CAPTIONING_PREFER_SDH, titledBy("caption.preferSDH.title")},
        {CaptioningNavKeys::AX_CAPTIONING_LANGUAGE_MISMATCH, titledBy("caption.languageMismatch.title")},
        {CaptioningNavKeys::AX_CAPTIONING_STYLE_NAME, titledBy("caption.styleName")},
        {CaptioningNavKeys::AX_CAPTIONING_BACKGROUND_COLOR, titledBy("caption.backgroundColor")},
        {CaptioningNavKeys::AX_CAPTIONING_BACKGROUND_COLOR_OVERRIDE, titledBy("caption.override").under("caption.backgroundColor")},
        {CaptioningNavKeys::AX_CAPTIONING_BACKGROUND_OPACITY, titledBy("caption.backgroundOpacity")},
        {CaptioningNavKeys::AX_CAPTIONING_BACKGROUND_OPACITY_OVERRIDE, titledBy("caption.override").under("caption.backgroundOpacity")},
        {CaptioningNavKeys::AX_CAPTIONING_TEXT_COLOR, titledBy("caption.textColor")},
        {CaptioningNavKeys::AX_CAPTIONING_TEXT_COLOR_OVERRIDE, titledBy("caption.override").under("caption.textColor")},
        {CaptioningNavKeys::AX_CAPTIONING_TEXT_SIZE, titledBy("caption.textSize")},
        {CaptioningNavKeys::AX_CAPTIONING_TEXT_SIZE_OVERRIDE, titledBy("caption.override").under("caption.textSize")},
        {CaptioningNavKeys::AX_CAPTIONING_FONT_DEFAULT, titledBy("caption.font")},
        {CaptioningNavKeys::AX_CAPTIONING_FONT_DEFAULT_OVERRIDE, titledBy("caption.override").under("caption.font")},
        {CaptioningNavKeys::AX_CAPTIONING_TEXT_OPACITY, titledBy("caption.textOpacity")},
        {CaptioningNavKeys::AX_CAPTIONING_TEXT_OPACITY_OVERRIDE, titledBy("caption.override").under("caption.textOpacity")},
        {CaptioningNavKeys::AX_CAPTIONING_EDGE_STYLE, titledBy("caption.edgeStyle")},
        {CaptioningNavKeys::AX_CAPTIONING_EDGE_STYLE_OVERRIDE, titledBy("caption.override").under("caption.edgeStyle")},
        {CaptioningNavKeys::AX_CAPTIONING_WINDOW_COLOR, titledBy("caption.highlightColor")},
        {CaptioningNavKeys::AX_CAPTIONING_WINDOW_COLOR_OVERRIDE, titledBy("caption.override").under("caption.highlightColor")},
        {CaptioningNavKeys::AX_CAPTIONING_WINDOW_OPACITY, titledBy("caption.highlightOpacity")},
        {CaptioningNavKeys::AX_CAPTIONING_WINDOW_OPACITY_OVERRIDE, titledBy("caption.override").under("caption.highlightOpacity")},
        {CaptioningNavKeys::AX_CAPTIONING_FONT_MONOSPACE_SERIF, titledBy("caption.monospaceSerifFont")},
        {CaptioningNavKeys::AX_CAPTIONING_FONT_PROPORTIONAL_SERIF, titledBy("caption.proportionalSerifFont")},
        {CaptioningNavKeys::AX_CAPTIONING_FONT_MONOSPACE, titledBy("caption.monospaceFont")},
        {CaptioningNavKeys::AX_CAPTIONING_FONT_PROPORTIONAL, titledBy("caption.proportionalFont")},
        {CaptioningNavKeys::AX_CAPTIONING_FONT_CASUAL, titledBy("caption.casualFont")},
        {CaptioningNavKeys::AX_CAPTIONING_FONT_CURSIVE, titledBy("caption.cursiveFont")},
        {CaptioningNavKeys::AX_CAPTIONING_FONT_SMALL_CAPITAL, titledBy("caption.smallCapitalFont")},
    };
    return lines;
}
