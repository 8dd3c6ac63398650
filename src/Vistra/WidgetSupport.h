#pragma once

// Small helpers the elements share: writing a widget's shown state only when
// it differs (and recording the write), and the text styles.

#include "Vistra/Element.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <type_traits>

class QAbstractButton;
class QTextDocument;

namespace Vistra {

// A text label that remembers its height for each width asked and its size
// hints until what they depend on changes (its text, text format, word
// wrap, alignment, margin, indent, buddy (its mnemonic), contents margins,
// size policy, font or style). Layouts ask the same questions many times, and each answer
// otherwise lays the text out again. For text only: no pixmap, picture or
// movie.
class TextLabel : public QLabel {
public:
    using QLabel::QLabel;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // At most lines lines high (0: as many as the text needs); plain text
    // past them is drawn cut, with an ellipsis. Its name stays the whole text.
    void setLineLimit(int lines);
    int lineLimit() const { return _lineLimit; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Inputs {
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        bool wordWrap = false;
        Qt::Alignment alignment;
        int margin = 0;
        int indent = -1;
        const QWidget* buddy = nullptr;
        QMargins contentsMargins;
        QSizePolicy sizePolicy;
        bool operator==(const Inputs&) const = default;
    };
    // Forgets the remembered answers when an input changed since they were taken.
    void checkInputs() const;
    void forget() const;
    // Wrapped markdown text is measured on a document of its own, laid out
    // once per width asked; QLabel lays its own document out again at its
    // previous width after every answer.
    bool measuresOnOwnDocument() const;
    QSize measuredSize(int width) const;
    QSize measuredMinimumSize() const;
    // The height the line limit allows; none without a limit.
    int limitedHeight(int height) const;

    static constexpr int kRememberedWidths = 8;
    int _lineLimit = 0;
    mutable Inputs _inputs;
    mutable bool _haveInputs = false;
    mutable QSize _sizeHint;
    mutable QSize _minimumSizeHint;
    mutable std::array<std::pair<int, int>, kRememberedWidths> _heights{};   // (width, height)
    mutable int _heightCount = 0;
    mutable int _nextHeight = 0;
    mutable std::shared_ptr<QTextDocument> _measure;
};

// Sets the label's text when it differs; returns whether it wrote.
bool setLabelText(const RenderNode& node, QLabel* label, const QString& text);
// Applies the environment's font and foreground style to w.
void applyTextStyle(const RenderNode& node, QWidget* w);
// A label for a control's title (wrapped where its row is narrow), hidden
// when the environment hides labels.
QLabel* makeTitleLabel();
void updateTitleLabel(const RenderNode& node, QLabel* label, const QString& text, QWidget* buddy);

// A new plain widget with a box layout in direction and no margins;
// answers the layout (the widget is its parentWidget()).
QBoxLayout* makeBoxWidget(QBoxLayout::Direction direction = QBoxLayout::TopToBottom);
// The same, holding node's children (node.childLayout); answers the widget.
QWidget* makeContainer(RenderNode& node, QBoxLayout::Direction direction = QBoxLayout::TopToBottom);
// The text of a wrapper's one child, when it is there.
QString onlyChildText(const RenderNode& node);

// A titled control's row: a column with the title label and, under it, the
// control's details (node.childLayout), then whatever the caller adds.
// Answers the row; the widget is its parentWidget().
QBoxLayout* makeTitledRow(RenderNode& node, QLabel* title);

// Base of the controls made with makeTitledRow: a title, and details (child
// views) shown under the title label.
template <class Derived>
class TitledControlElement : public ElementBase<Derived> {
public:
    LocalizedString title;
    std::vector<View> details;

    const std::vector<View>& children() const override { return details; }
    void placeChild(RenderNode& node, std::size_t slot, QWidget* child) const override {
        node.childLayout->insertWidget(1 + presentChildrenBefore(node, slot), child);  // after the title
    }
    void removeChild(RenderNode& node, std::size_t, QWidget* child) const override {
        node.childLayout->removeWidget(child);
    }
    QString text(const RenderNode&) const override { return title.resolved(); }
};

// The colour of secondary text (descriptions, units): the palette's
// placeholder colour, drawn nearer the primary text colour where needed so
// it keeps a contrast of at least 4.5:1 with the window background.
QColor secondaryTextColor(const QPalette& palette);
// The colour of critical text (Foreground::Critical, destructive menu
// items): red, deep on light palettes and light on dark ones, drawn towards
// the primary text colour where needed so it keeps a contrast of at least
// 4.5:1 (7:1 with increased contrast) with the window and base colours.
QColor criticalTextColor(const QPalette& palette, bool increasedContrast = false);
// The colour of pink text (Foreground::Pink), made readable as critical text is.
QColor pinkTextColor(const QPalette& palette, bool increasedContrast = false);
// The contrast ratio of a text colour (its transparency drawn over the
// background) with the background, from 1 to 21.
double contrastRatio(const QColor& text, const QColor& background);

// The button the user pressed (or the control whose menu item the user
// chose) in this main-queue turn, kept until the turn's rebuilds ran: a
// sheet its press opens is named by its title (or the item's).
void notePressed(QWidget* button, const QString& title);
// That title, when the button sits inside container (empty: none).
QString titlePressedWithin(const QWidget* container);


// Long text. No text may make a window grow past the screen:
// - text that wraps breaks a word too long for its line anywhere
//   (breakableText: its display form; the text itself names the view);
// - a control's title wraps onto more lines where its row is narrow, and
//   asks for at most maximumTextWidth;
// - a control's own one-line text (a check box's, a button's) asks for its
//   whole width up to maximumLineWidth, so a row with room shows it whole,
//   and gives way down to maximumTextWidth where the window is narrower; a
//   pop-up's current entry asks for at most maximumTextWidth;
// - text that does not fit even so is drawn elided and the whole text shows
//   in its tooltip; assistive technology reads the whole text.
int maximumTextWidth(const QWidget* w);
int maximumLineWidth(const QWidget* w);
QString breakableText(const QString& text);
// The text as drawn in width (elided at its end when it does not fit).
QString fittedText(const QFontMetrics& metrics, const QString& text, int width);
// A control's size hint held to maximumTextWidth, and room for its
// indicator or arrow.
QSize cappedForText(QSize size, const QWidget* control);
// The same held to maximumLineWidth.
QSize cappedForLine(QSize size, const QWidget* control);
// A tooltip of the whole text, for a control whose text is drawn elided:
// answers whether event was such a tooltip and was shown.
bool showWholeTextTip(QWidget* w, QEvent* event, const QString& text, int textWidth);

// A button (check box, radio button, push button) whose text is drawn
// elided where it does not fit; it asks for its whole text up to
// maximumLineWidth and gives way down to maximumTextWidth.
template <class Button>
class FittedTextButton : public Button {
public:
    using Button::Button;
    QSize sizeHint() const override { return cappedForLine(Button::sizeHint(), this); }
    QSize minimumSizeHint() const override { return cappedForText(Button::minimumSizeHint(), this); }

protected:
    void initStyleOption(QStyleOptionButton* option) const override {
        Button::initStyleOption(option);
        option->text = fittedText(option->fontMetrics, option->text, textWidth(*option));
    }
    bool event(QEvent* event) override {
        QStyleOptionButton option;
        if (event->type() == QEvent::ToolTip && this->toolTip().isEmpty()) {
            Button::initStyleOption(&option);
            if (showWholeTextTip(this, event, option.text, textWidth(option))) return true;
        }
        return Button::event(event);
    }

private:
    int textWidth(const QStyleOptionButton& option) const {
        const QStyle::SubElement contents = std::is_base_of_v<QCheckBox, Button>      ? QStyle::SE_CheckBoxContents
                                            : std::is_base_of_v<QRadioButton, Button> ? QStyle::SE_RadioButtonContents
                                                                                      : QStyle::SE_PushButtonContents;
        int width = this->style()->subElementRect(contents, &option, this).width();
        if (!option.icon.isNull()) width -= option.iconSize.width() + 4;
        return std::max(0, width);
    }
};

// From the first call on (the first hosting widget makes it), a control
// whose value the wheel changes (a pop-up button, a slider, a stepper,
// number or time field, a bar of tabs), made by a view or a classic one
// hosted in a page or shown in a window of its own, takes the wheel only
// while it has the keyboard focus the user gave it (a click on it, Tab or
// the arrows; not focus the pane placed, FocusChoice.h): otherwise the turn
// is left to the widgets around it, so the page scrolls under the pointer
// instead of changing a setting. The wheel never gives such a control the
// focus either.
void takeWheelOnlyWithFocus();

// An icon by name: the desktop icon theme, then the bundled icons; null
// when neither has it.
QIcon iconNamed(const QString& name);

// A colour swatch (24 by 12 points): the colour, framed by a thin line in
// the tertiary text colour of the palette current when it is drawn.
QIcon swatchIcon(const QColor& color);

} // namespace Vistra
