#include "Vistra/DynamicProperty.h"
#include "Vistra/WidgetSupport.h"

#include "Platform/Scheduler.h"
#include "Vistra/FocusChoice.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTabBar>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QKeyEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace Vistra {

void TextLabel::forget() const {
    _measure.reset();
    _sizeHint = QSize();
    _minimumSizeHint = QSize();
    _heightCount = 0;
    _nextHeight = 0;
}

void TextLabel::checkInputs() const {
    Inputs now{text(), textFormat(), wordWrap(), alignment(), margin(), indent(), buddy(), contentsMargins(), sizePolicy()};
    if (_haveInputs && now == _inputs) return;
    _inputs = std::move(now);
    _haveInputs = true;
    forget();
}

int TextLabel::heightForWidth(int width) const {
    checkInputs();
    for (int i = 0; i < _heightCount; ++i)
        if (_heights[i].first == width) return _heights[i].second;
    const int height =
        limitedHeight(measuresOnOwnDocument() ? measuredSize(width).height() : QLabel::heightForWidth(width));
    // Kept round-robin: a layout settles on a few widths.
    _heights[_nextHeight] = {width, height};
    _nextHeight = (_nextHeight + 1) % kRememberedWidths;
    _heightCount = std::min(_heightCount + 1, kRememberedWidths);
    return height;
}

QSize TextLabel::sizeHint() const {
    checkInputs();
    if (!_sizeHint.isValid()) {
        if (measuresOnOwnDocument()) {
            ensurePolished();
            checkInputs();
            _sizeHint = measuredSize(-1);
        } else {
            _sizeHint = QLabel::sizeHint();
        }
        _sizeHint.setHeight(limitedHeight(_sizeHint.height()));
    }
    return _sizeHint;
}

QSize TextLabel::minimumSizeHint() const {
    checkInputs();
    if (!_minimumSizeHint.isValid()) {
        if (measuresOnOwnDocument()) {
            ensurePolished();
            checkInputs();
            _minimumSizeHint = measuredMinimumSize();
        } else {
            _minimumSizeHint = QLabel::minimumSizeHint();
        }
        _minimumSizeHint.setHeight(limitedHeight(_minimumSizeHint.height()));
    }
    return _minimumSizeHint;
}

void TextLabel::setLineLimit(int lines) {
    lines = std::max(lines, 0);
    if (lines == _lineLimit) return;
    _lineLimit = lines;
    forget();
    updateGeometry();
    update();
}

int TextLabel::limitedHeight(int height) const {
    if (_lineLimit <= 0) return height;
    const QMargins margins = contentsMargins();
    const int limit = _lineLimit * fontMetrics().lineSpacing() + margins.top() + margins.bottom() + 2 * margin();
    return std::min(height, limit);
}

void TextLabel::paintEvent(QPaintEvent* event) {
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (_lineLimit <= 0 || textFormat() != Qt::PlainText || !wordWrap() || area.width() <= 0) {
        QLabel::paintEvent(event);
        return;
    }
    // The lines the text takes at this width: past the limit, the last one
    // shown ends with an ellipsis.
    QTextLayout layout(text(), font());
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        lines.push_back(line);
    }
    layout.endLayout();
    if (int(lines.size()) <= _lineLimit) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int lineHeight = fontMetrics().lineSpacing();
    const Qt::Alignment across = QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask);
    for (int i = 0; i < _lineLimit; ++i) {
        const QTextLine& line = lines[std::size_t(i)];
        QString shown = i + 1 < _lineLimit ? text().mid(line.textStart(), line.textLength())
                                           : fontMetrics().elidedText(text().mid(line.textStart()).simplified(),
                                                                      Qt::ElideRight, area.width());
        const QRect at(area.left(), area.top() + i * lineHeight, area.width(), lineHeight);
        style()->drawItemText(&painter, at, int(across | Qt::AlignTop), palette(), isEnabled(), shown.trimmed(),
                              foregroundRole());
    }
}

bool TextLabel::measuresOnOwnDocument() const {
    // The case QLabel sizes purely from its document: no margin, indent or
    // frame to add, and text rather than a picture (a label never given
    // text measures as an empty one).
    return textFormat() == Qt::MarkdownText && wordWrap() && margin() == 0 && indent() < 0 && frameWidth() == 0 &&
           !text().isEmpty() && pixmap().isNull();
}

// The size QLabel gives its wrapped formatted text at width (-1: at the
// width the text reads best at), its document set up as QLabel sets up its
// own.
QSize TextLabel::measuredSize(int width) const {
    if (!_measure) {
        // Set up before the document has a layout, so that none of it lays
        // the text out; the first width asked does.
        auto doc = std::make_shared<QTextDocument>();
        doc->setUndoRedoEnabled(false);
        doc->setDefaultFont(font());
        QTextOption option = doc->defaultTextOption();
        option.setAlignment(Qt::Alignment(int(alignment()) | Qt::TextWordWrap));
        option.setWrapMode(QTextOption::WordWrap);
        doc->setDefaultTextOption(option);
        doc->setMarkdown(text());
        // Reading the text makes a new root frame: its margin goes after.
        QTextFrameFormat frame = doc->rootFrame()->frameFormat();
        frame.setMargin(0);
        doc->rootFrame()->setFrameFormat(frame);
        // QLabel's document takes the style's cursor width; 1 is the layout's own.
        if (const int cursor = style()->pixelMetric(QStyle::PM_TextCursorWidth); cursor != 1)
            doc->documentLayout()->setProperty("cursorWidth", cursor);
        _measure = std::move(doc);
    }
    if (minimumWidth() > 0) width = std::max(width, minimumWidth());
    const QMargins margins = contentsMargins();
    const int marginWidth = margins.left() + margins.right();
    if (width >= 0) _measure->setTextWidth(std::max(width - marginWidth, 0));
    else _measure->adjustSize();
    const QSizeF size = _measure->size();
    const QSize contents(int(std::ceil(size.width())) + marginWidth,
                         int(std::ceil(size.height())) + margins.top() + margins.bottom());
    return contents.expandedTo(minimumSize());
}

// As QLabel: as narrow as its longest word, as tall as one line (or its
// best-reading height when that is less).
QSize TextLabel::measuredMinimumSize() const {
    if (!_sizeHint.isValid()) _sizeHint = measuredSize(-1);
    const QSize best = _sizeHint;
    QSize minimum(measuredSize(0).width(), measuredSize(QWIDGETSIZE_MAX).height());
    if (best.height() < minimum.height()) minimum.setHeight(best.height());
    return minimum;
}

void TextLabel::changeEvent(QEvent* event) {
    // Font, style, contents rect, layout direction and the like: any of them may change the answers.
    forget();
    QLabel::changeEvent(event);
}

bool setLabelText(const RenderNode& node, QLabel* label, const QString& text) {
    if (label->text() == text) return false;
    label->setText(text);
    node.touch(label);
    return true;
}

namespace {
constexpr char kForegroundProperty[] = "vistraForeground";

// The text colour a foreground style gives over base (the palette the text
// sits on); invalid: the palette's own.
QColor foregroundColorOver(Foreground style, const QPalette& base, bool increasedContrast) {
    switch (style) {
    case Foreground::Primary: return {};
    case Foreground::Secondary:
    case Foreground::Tertiary:
        // Increased contrast shows secondary text in the primary colour.
        return increasedContrast ? QColor() : secondaryTextColor(base);
    case Foreground::Accent: return increasedContrast ? QColor() : base.color(QPalette::Highlight);
    case Foreground::Critical: return criticalTextColor(base, increasedContrast);
    case Foreground::Pink: return pinkTextColor(base, increasedContrast);
    }
    return {};
}

// A palette that sets only the text colour (none: sets nothing), so every
// other role still comes from the widgets around.
QPalette textPalette(const QColor& colour) {
    QPalette palette;
    palette.setResolveMask(0);
    if (colour.isValid()) palette.setColor(QPalette::WindowText, colour);
    return palette;
}

// Keeps a styled text's colour derived from the palette around it, so it
// follows a change of palette (a switch between light and dark).
class ForegroundFollower final : public QObject {
public:
    explicit ForegroundFollower(QWidget* w) : QObject(w) { w->installEventFilter(this); }

    // Looked for by type among the children: findChild cannot tell this
    // class from a label's own text control, as it has no meta-object.
    static void follow(QWidget* w) {
        const QObjectList& children = w->children();
        if (std::none_of(children.begin(), children.end(),
                         [](const QObject* child) { return dynamic_cast<const ForegroundFollower*>(child); }))
            new ForegroundFollower(w);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange && !_applying) {
            _applying = true;
            refresh(static_cast<QWidget*>(watched));
            _applying = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void refresh(QWidget* w) {
        const QVariant style = dynamicProperty(w, kForegroundProperty);
        if (!style.isValid()) return;
        const QPalette around = w->parentWidget() ? w->parentWidget()->palette() : QGuiApplication::palette();
        const QColor colour = foregroundColorOver(Foreground(style.toInt() / 2), around, style.toInt() % 2);
        if (colour.isValid() && w->palette().color(QPalette::WindowText) != colour) w->setPalette(textPalette(colour));
    }
    bool _applying = false;
};
} // namespace

void applyTextStyle(const RenderNode& node, QWidget* w) {
    const Environment& env = *node.env;
    const int key = int(env.font) * 100 + int(env.foreground) * 10 + (env.increasedContrast ? 1 : 0);
    const QVariant applied = dynamicProperty(w, "vistraTextStyle");
    if (applied.isValid() && applied.toInt() == key) return;
    const bool first = !applied.isValid();
    w->setProperty("vistraTextStyle", key);
    if (first && env.font == Font::Body && env.foreground == Foreground::Primary) return;

    QFont font = QFont();
    switch (env.font) {
    case Font::Body: break;
    case Font::Headline: font.setBold(true); break;
    case Font::Subheadline: font.setPointSizeF(font.pointSizeF() - 1); break;
    case Font::Caption: font.setPointSizeF(font.pointSizeF() - 2); break;
    case Font::Title: font.setPointSizeF(font.pointSizeF() + 4); font.setBold(true); break;
    case Font::Monospaced:
    case Font::MonospacedDigit: font = QFontDatabase::systemFont(QFontDatabase::FixedFont); break;
    }
    w->setFont(font);
    const QPalette around = w->parentWidget() ? w->parentWidget()->palette() : QGuiApplication::palette();
    w->setProperty(kForegroundProperty, int(env.foreground) * 2 + (env.increasedContrast ? 1 : 0));
    w->setPalette(textPalette(foregroundColorOver(env.foreground, around, env.increasedContrast)));
    if (env.foreground != Foreground::Primary) ForegroundFollower::follow(w);
    if (!first) node.touch(w);
}

QBoxLayout* makeBoxWidget(QBoxLayout::Direction direction) {
    auto* layout = new QBoxLayout(direction, new QWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QWidget* makeContainer(RenderNode& node, QBoxLayout::Direction direction) {
    node.childLayout = makeBoxWidget(direction);
    return node.childLayout->parentWidget();
}

QString onlyChildText(const RenderNode& node) {
    const auto& c = node.children;
    return !c.empty() && c[0]->isPresent() ? c[0]->element().text(*c[0]) : QString();
}

QBoxLayout* makeTitledRow(RenderNode& node, QLabel* title) {
    QBoxLayout* row = makeBoxWidget(QBoxLayout::LeftToRight);
    auto* titleColumn = new QVBoxLayout;
    titleColumn->addWidget(title);
    row->addLayout(titleColumn);
    node.childLayout = titleColumn;
    return row;
}

int maximumTextWidth(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const int half = screen ? screen->availableGeometry().width() / 2 : 640;
    return std::max(80, std::min(half, w->fontMetrics().averageCharWidth() * 60));
}

int maximumLineWidth(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() * 3 / 4 : 960;
    return std::max(maximumTextWidth(w), room);
}

QString breakableText(const QString& text) {
    // Words longer than this get a break opportunity every kPiece characters.
    constexpr int kLongWord = 24;
    constexpr int kPiece = 12;
    QString out;
    int run = 0;
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace() || c == QChar(0x200B)) {
            run = 0;
        } else if (++run > kLongWord && run % kPiece == 1 && !c.isLowSurrogate() && !c.isMark()) {
            if (!changed) out = text.left(i);
            changed = true;
            out += QChar(0x200B);
        }
        if (changed) out += c;
    }
    return changed ? out : text;
}

namespace {
// Held to textWidth and room for a check box's indicator or a pop-up's arrow beside the text.
QSize cappedAt(QSize size, int textWidth) {
    constexpr int kIndicatorRoom = 48;
    size.setWidth(std::min(size.width(), textWidth + kIndicatorRoom));
    return size;
}
} // namespace

QSize cappedForText(QSize size, const QWidget* control) { return cappedAt(size, maximumTextWidth(control)); }
QSize cappedForLine(QSize size, const QWidget* control) { return cappedAt(size, maximumLineWidth(control)); }

QString fittedText(const QFontMetrics& metrics, const QString& text, int width) {
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width) return text;
    return metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
}

bool showWholeTextTip(QWidget* w, QEvent* event, const QString& text, int textWidth) {
    if (event->type() != QEvent::ToolTip || text.isEmpty()) return false;
    if (w->fontMetrics().horizontalAdvance(text) <= textWidth) return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, w);
    return true;
}

namespace {

// A control's title: it wraps onto as many lines as the width its row
// gives it needs, never narrower than its longest word, and never asks for
// more than maximumTextWidth. Only a row narrower than that word draws it
// on one line, elided, with its whole text in its tooltip.
class FittedLabel final : public TextLabel {
public:
    QSize sizeHint() const override {
        QSize size = TextLabel::sizeHint();
        const int width = std::min(size.width(), maximumTextWidth(this));
        if (width < size.width()) size = QSize(width, heightForWidth(width));
        return size;
    }
    QSize minimumSizeHint() const override {
        QSize size = TextLabel::minimumSizeHint();
        size.setWidth(std::min(size.width(), maximumTextWidth(this)));
        return size;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!isCut()) return QLabel::paintEvent(event);
        const QRect area = contentsRect();
        QPainter painter(this);
        const auto align = QStyle::visualAlignment(layoutDirection(), alignment());
        style()->drawItemText(&painter, area, int(align), palette(), isEnabled(),
                              fittedText(fontMetrics(), text(), area.width()), foregroundRole());
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && isCut() &&
            showWholeTextTip(this, event, text(), contentsRect().width()))
            return true;
        return TextLabel::event(event);
    }

private:
    // Too narrow for its longest word, or too short for its lines.
    bool isCut() const {
        return width() < TextLabel::minimumSizeHint().width() || height() < heightForWidth(width());
    }
};

} // namespace

QLabel* makeTitleLabel() {
    auto* label = new FittedLabel;
    label->setProperty("vistraTitle", true);   // read by the tests' audit
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void updateTitleLabel(const RenderNode& node, QLabel* label, const QString& text, QWidget* buddy) {
    setLabelText(node, label, text);
    const bool hide = node.env->labelsHidden || text.isEmpty();
    if (label->isHidden() != hide) {
        label->setHidden(hide);
        node.touch(label);
    }
    // An empty title labels nothing, so another label (a labelled row's) can name the control.
    QWidget* wanted = text.isEmpty() ? nullptr : buddy;
    if (label->buddy() != wanted) label->setBuddy(wanted);
}

namespace {
double relativeLuminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mixedColor(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}
} // namespace

double contrastRatio(const QColor& text, const QColor& background) {
    const QColor opaque = mixedColor(background, text, text.alphaF());
    const double a = relativeLuminance(opaque);
    const double b = relativeLuminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

namespace {
// A colour of a hue, onLight on light backgrounds and onDark on dark ones,
// drawn towards the primary text colour until it keeps a contrast of at
// least 4.5:1 (7:1 with increased contrast) with the window and base colours.
QColor readableTextColor(const QPalette& palette, bool increasedContrast, const QColor& onLight, const QColor& onDark) {
    const double readable = increasedContrast ? 7.0 : 4.5;
    const QColor window = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    const QColor primary = palette.color(QPalette::WindowText);
    const bool dark = relativeLuminance(window) < relativeLuminance(primary);
    const QColor start = dark ? onDark : onLight;
    QColor colour = start;
    for (int step = 1; step <= 10 && std::min(contrastRatio(colour, window), contrastRatio(colour, base)) < readable;
         ++step)
        colour = mixedColor(start, primary, step / 10.0);
    return colour;
}
} // namespace

// A deep red on light backgrounds, a light one on dark backgrounds.
QColor criticalTextColor(const QPalette& palette, bool increasedContrast) {
    return readableTextColor(palette, increasedContrast, QColor(215, 0, 21), QColor(255, 105, 97));
}

// A deep pink on light backgrounds, a light one on dark backgrounds.
QColor pinkTextColor(const QPalette& palette, bool increasedContrast) {
    return readableTextColor(palette, increasedContrast, QColor(199, 21, 133), QColor(255, 120, 190));
}

QColor secondaryTextColor(const QPalette& palette) {
    constexpr double kReadable = 4.5;
    const QColor background = palette.color(QPalette::Window);
    const QColor primary = palette.color(QPalette::WindowText);
    QColor colour = palette.color(QPalette::PlaceholderText);
    const QColor start = mixedColor(background, colour, colour.alphaF());
    for (int step = 1; step <= 10 && contrastRatio(colour, background) < kReadable; ++step)
        colour = mixedColor(start, primary, step / 10.0);
    return colour;
}

namespace {
struct PressedButton {
    QPointer<QWidget> button;
    QString title;
    quint64 serial = 0;
};
PressedButton& pressedButton() {
    static PressedButton pressed;
    return pressed;
}
} // namespace

void notePressed(QWidget* button, const QString& title) {
    PressedButton& pressed = pressedButton();
    pressed.button = button;
    pressed.title = title;
    const quint64 serial = ++pressed.serial;
    // Posted after the rebuild the press asked for, so that rebuild still sees it.
    Platform::Scheduler::main().post([serial] {
        PressedButton& current = pressedButton();
        if (current.serial == serial) current.button = nullptr;
    });
}

QString titlePressedWithin(const QWidget* container) {
    const PressedButton& pressed = pressedButton();
    if (!pressed.button || !container || !container->isAncestorOf(pressed.button)) return {};
    return pressed.title;
}

QIcon iconNamed(const QString& name) {
    if (name.isEmpty()) return {};
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull()) return icon;
    for (const char* ext : {".svg", ".png"}) {
        const QString path = QStringLiteral(":/Icons/") + name + QLatin1String(ext);
        if (QFile::exists(path)) return QIcon(path);
    }
    return {};
}

namespace {
// Drawn on every request, so the frame follows the palette of the moment.
class SwatchIconEngine final : public QIconEngine {
public:
    explicit SwatchIconEngine(const QColor& color) : _color(color) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->fillRect(rect, _color);
        painter->setPen(QPen(QGuiApplication::palette().color(QPalette::PlaceholderText), 0.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(rect).adjusted(0.25, 0.25, -0.25, -0.25));
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new SwatchIconEngine(_color); }
    QString key() const override { return QStringLiteral("vistraSwatch"); }

private:
    QColor _color;
};
} // namespace

QIcon swatchIcon(const QColor& color) { return QIcon(new SwatchIconEngine(color)); }

} // namespace Vistra

namespace Vistra {

namespace {

// Whether the wheel changes w's value: a pop-up button, a slider (not a
// scroll bar: its value is the page's position), a stepper, number, date or
// time field, a dial or a bar of tabs.
bool wheelChangesValueOf(const QObject* w) {
    if (qobject_cast<const QScrollBar*>(w)) return false;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w);
}

// Watches every widget of the process: such a control, classic or made by a
// view, wherever it is hosted, leaves the wheel to the widgets around it
// unless it has the focus the user chose (not focus the pane placed), and
// the wheel never gives it the focus.
class WheelOnlyWithFocus final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Wheel && type != QEvent::Polish) return false;
        if (!watched->isWidgetType() || !wheelChangesValueOf(watched)) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (type == QEvent::Polish) {
            if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (focusChosenByUser(w)) return false;
        // Not taken: Qt offers the turn to the widgets around (the form scrolls).
        event->ignore();
        return true;
    }
};

} // namespace

void takeWheelOnlyWithFocus() {
    static QPointer<WheelOnlyWithFocus> filter;
    if (filter || !QCoreApplication::instance()) return;
    watchFocusChoice();
    filter = new WheelOnlyWithFocus;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
    // Controls polished before the rule came keep no wheel focus either.
    for (QWidget* w : QApplication::allWidgets())
        if (wheelChangesValueOf(w) && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
}

} // namespace Vistra
