#include "Vistra/Text.h"

#include "Vistra/Accessibility.h"
#include "Vistra/WidgetSupport.h"

#include <QDesktopServices>
#include <QFocusEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <cstring>

namespace Vistra {

namespace {

// Text with links: Tab goes straight to its first link (backwards: its
// last), so each link is one Tab stop and the text no stop of its own.
class LinkLabel final : public TextLabel {
protected:
    void focusInEvent(QFocusEvent* event) override {
        TextLabel::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason) TextLabel::focusNextPrevChild(true);
        else if (event->reason() == Qt::BacktabFocusReason) TextLabel::focusNextPrevChild(false);
    }
    // QLabel lays its document out for the size it paints at as it paints,
    // and that layout asks for the label to be painted again, with what was
    // just drawn. The document's own requests are held while it paints.
    void paintEvent(QPaintEvent* event) override {
        const QSignalBlocker hold(textControl());
        TextLabel::paintEvent(event);
    }

private:
    QObject* textControl() {
        if (!_control)
            for (QObject* child : children())
                if (std::strcmp(child->metaObject()->className(), "QWidgetTextControl") == 0) _control = child;
        return _control;
    }
    QPointer<QObject> _control;
};

QString plainTextOfMarkdown(const QString& markdown) {
    QTextDocument doc;
    doc.setMarkdown(markdown);
    return doc.toPlainText().trimmed();
}

class TextElement : public ElementBase<TextElement> {
public:
    LocalizedString content;
    bool markdown = false;
    int lineLimit = 0;
    std::function<bool(const QString&)> openLink;

    const char* typeName() const override { return "Text"; }
    bool canUpdate(const RenderNode& node, const Environment& env) const override {
        return Element::canUpdate(node, env) && node.elementAs<TextElement>().markdown == markdown;
    }
    QWidget* create(RenderNode& node) const override {
        QLabel* label = markdown ? new LinkLabel : new TextLabel;
        label->setWordWrap(true);
        if (markdown) {
            label->setTextFormat(Qt::MarkdownText);
            label->setOpenExternalLinks(false);
            label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
            RenderNode* n = &node;
            QObject::connect(label, &QLabel::linkActivated, label, [n](const QString& url) { activate(*n, url); });
        } else {
            label->setTextFormat(Qt::PlainText);
        }
        return label;
    }
    void update(RenderNode& node, const Element*) const override {
        auto* label = static_cast<QLabel*>(node.widget.data());
        // A word too long for a line breaks anywhere rather than widen the window.
        setLabelText(node, label, markdown ? content.resolved() : breakableText(content.resolved()));
        if (auto* text = dynamic_cast<TextLabel*>(label); text && text->lineLimit() != lineLimit) {
            text->setLineLimit(lineLimit);
            node.touch(label);
        }
        applyTextStyle(node, label);
        if (markdown) exposeLinksOf(node, label);
    }
    // Each link is read once, as a link named by its text.
    void exposeLinksOf(RenderNode& node, QLabel* label) const {
        static const QRegularExpression link(QStringLiteral(R"(\[([^\]]*)\]\(([^)]*)\))"));
        std::vector<AccessibleLink> links;
        RenderNode* n = &node;
        for (auto it = link.globalMatch(content.resolved()); it.hasNext();) {
            const auto match = it.next();
            const QString url = match.captured(2);
            links.push_back({plainTextOfMarkdown(match.captured(1)), [n, url] { activate(*n, url); }});
        }
        if (exposeLinks(label, links)) node.touch(label);
    }
    QString text(const RenderNode& node) const override { return content.resolved(); }
    // Plain text reads its own text; text with markup is named by what it
    // shows, without the markup.
    QString accessibleTitle(const RenderNode&) const override {
        if (markdown) return plainTextOfMarkdown(content.resolved());
        // Shown with break opportunities: named by the text itself.
        const QString text = content.resolved();
        return breakableText(text) == text ? QString() : text;
    }
    QVariant value(const RenderNode& node) const override { return content.resolved(); }
    // Pressing markdown text follows its first link.
    bool press(RenderNode& node) const override {
        if (!markdown) return false;
        static const QRegularExpression link(QStringLiteral(R"(\]\(([^)]*)\))"));
        const auto match = link.match(content.resolved());
        if (!match.hasMatch()) return false;
        activate(node, match.captured(1));
        return true;
    }
    static void activate(RenderNode& node, const QString& url) {
        if (!node.runsClosures()) return;
        const auto& e = node.elementAs<TextElement>();
        bool handled = e.openLink && e.openLink(url);
        if (!handled) QDesktopServices::openUrl(QUrl(url));
        node.changed();
    }
};

} // namespace

Text::Text(LocalizedString text) : View(std::make_shared<TextElement>()) {
    editElement<TextElement>().content = std::move(text);
}

Text Text::markdown(LocalizedString text) {
    Text t(std::move(text));
    t.editElement<TextElement>().markdown = true;
    return t;
}

Text Text::onOpenLink(std::function<bool(const QString&)> handler) const {
    Text t = *this;
    t.editElement<TextElement>().openLink = std::move(handler);
    return t;
}

Text Text::lineLimit(int lines) const {
    Text t = *this;
    t.editElement<TextElement>().lineLimit = lines;
    return t;
}

} // namespace Vistra
