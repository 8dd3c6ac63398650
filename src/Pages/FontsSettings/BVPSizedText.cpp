/*
 * Shows text in a word-wrapping plain-text label, in the system's general font at a chosen size
 * and weight. The view's constructor fills in the element's fields; create() makes a bare label,
 * and update() puts the text and font on it, touching the font only when something differs.
 */
#include "Pages/FontsSettings/BVPSizedText.h"

#include "Vistra/Element.h"
#include "Vistra/WidgetSupport.h"

#include <QFont>
#include <QFontDatabase>
#include <QLabel>

namespace {

class SizedTextElement : public Vistra::ElementBase<SizedTextElement> {
public:
    Vistra::LocalizedString content;
    double pointSize = 0;
    bool bold = false;

    const char* typeName() const override { return "SizedText"; }
    QWidget* create(Vistra::RenderNode&) const override {
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        return label;
    }
    void update(Vistra::RenderNode& node, const Vistra::Element*) const override {
        auto* label = static_cast<QLabel*>(node.widget.data());
        Vistra::setLabelText(node, label, content.resolved());
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        if (pointSize > 0) font.setPointSizeF(pointSize);
        font.setBold(bold);
        // The property is compared as well because the fonts alone can hide a change: with a 13
        // point system default, going from 0 to 13 leaves the font equal, yet askedPointSize must
        // still become 13.
        if (label->font() != font || label->property("askedPointSize").toDouble() != pointSize) {
            label->setFont(font);
            label->setProperty("askedPointSize", pointSize);
            node.touch(label);
        }
    }
    QString text(const Vistra::RenderNode&) const override { return content.resolved(); }
    QVariant value(const Vistra::RenderNode&) const override { return content.resolved(); }
};

} // namespace

BVPSizedText::BVPSizedText(Vistra::LocalizedString text, double pointSize, bool bold)
    : Vistra::View(std::make_shared<SizedTextElement>()) {
    auto& e = editElement<SizedTextElement>();
    e.content = std::move(text);
    e.pointSize = pointSize;
    e.bold = bold;
}
