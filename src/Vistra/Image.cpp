/*
 * Shows an icon, given or looked up by name, in a square label that create leaves empty and update
 * fills.
 */
#include "Vistra/Image.h"

#include "Vistra/WidgetSupport.h"

namespace Vistra {

namespace {

class ImageElement : public ElementBase<ImageElement> {
public:
    QString name;
    QIcon icon;   // given: shown instead of the icon named name
    int size = 16;
    const char* typeName() const override { return "Image"; }
    QWidget* create(RenderNode&) const override {
        auto* label = new QLabel;
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    void update(RenderNode& node, const Element* previous) const override {
        auto* prev = static_cast<const ImageElement*>(previous);
        // Copies of one QIcon share a cache key and null icons have key 0, so images by name
        // differ only by name or size.
        if (prev && prev->name == name && prev->size == size && prev->icon.cacheKey() == icon.cacheKey()) return;
        auto* label = static_cast<QLabel*>(node.widget.data());
        const QIcon shown = icon.isNull() ? iconNamed(name) : icon;
        label->setPixmap(shown.isNull() ? QPixmap() : shown.pixmap(size, size));
        // Fixed even when no icon is found: the empty label still takes up its square, 16 by 16 by
        // default.
        label->setFixedSize(size, size);
        node.touch(label);
    }
    QVariant value(const RenderNode&) const override { return name; }
};

} // namespace

Image::Image(const QString& name, int size) : View(std::make_shared<ImageElement>()) {
    auto& e = editElement<ImageElement>();
    e.name = name;
    e.size = size;
}

Image::Image(const QIcon& icon, int size) : View(std::make_shared<ImageElement>()) {
    auto& e = editElement<ImageElement>();
    // The name stays empty here, so value() gives an empty string.
    e.icon = icon;
    e.size = size;
}

} // namespace Vistra
