/*
 * Builds a text view in the secondary colour and subheadline font.
 */
#include "Controls/BVPDetailText.h"

#include "Vistra/Text.h"

using namespace Vistra;

View BVPDetailText(const LocalizedString& text) {
    return Text(text).foregroundStyle(Foreground::Secondary).font(Font::Subheadline);
}
