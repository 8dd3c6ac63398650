#include "Pages/LiveSpeech/SymbolImageView.h"

#include "Framework/BVPSymbolIcons.h"
#include "Pages/LiveSpeech/CategorySymbolSource.h"
#include "Vistra/Button.h"
#include "Vistra/Image.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"

using namespace Vistra;

View AccessibilityConditionallySelected(const View& view, bool selected) {
    return view.accessibilityTraits(AccessibilityTraits{.isButton = true, .isSelected = selected});
}

View SymbolImageView::body() const {
    const View button = Button(verbatim(QString()), action)
                            .icon(symbol)
                            .accessibilityLabel(verbatim(CategorySymbolSource::accessibilityName(symbol)))
                            .navigationKey(QStringLiteral("AX_LIVE_SPEECH_SYMBOL.") + symbol)
                            .buttonStyle(isSelected ? ButtonStyle::Bordered : ButtonStyle::Borderless)
                            .controlSize(ControlSize::Large);
    return AccessibilityConditionallySelected(button, isSelected);
}

View SymbolPlatter::body() const {
    const QIcon icon = BVPSymbolIcons::find(symbolName.get());
    return Image(icon, 36).frame({.minWidth = 64, .minHeight = 64}).padding(QMargins(0, 30, 0, 20));
}
