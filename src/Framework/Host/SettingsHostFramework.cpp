/*
 * Draws icons and the pane's placard through whichever framework is installed, and opens help
 * links. iconView and placard only describe a SettingsIconElement; when that element is rendered,
 * it asks current() for the picture through loadIcon, whose default answers from icon() before
 * returning. An overriding loadIcon may answer later, so the label carries the key of its latest
 * request and an answer made for another key is ignored.
 */
#include "Framework/Host/SettingsHostFramework.h"

#include "Framework/BVPHelp.h"
#include "Vistra/Element.h"
#include "Vistra/Layout.h"
#include "Vistra/Text.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Answers until the host installs its framework.
class NoSettingsHostFramework final : public SettingsHostFramework {
public:
    QIcon icon(const QString&, IconKind) const override { return {}; }
};

// Holds the installed framework, starting with the one that finds no icons. The reference lets
// install replace the pointer in place, and the pointer must not stay null because current()
// dereferences it unchecked.
std::shared_ptr<SettingsHostFramework>& installed() {
    static std::shared_ptr<SettingsHostFramework> framework = std::make_shared<NoSettingsHostFramework>();
    return framework;
}

class SettingsIconElement : public Vistra::ElementBase<SettingsIconElement> {
public:
    static constexpr const char* kRequestProperty = "brivelIconRequest";
    QString identifier;
    SettingsHostFramework::IconKind kind = SettingsHostFramework::IconKind::typeIdentifier;
    int size = 20;

    const char* typeName() const override { return "SettingsIcon"; }
    QWidget* create(Vistra::RenderNode&) const override {
        auto* label = new QLabel;
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    void update(Vistra::RenderNode& node, const Vistra::Element* previous) const override {
        const auto* prev = static_cast<const SettingsIconElement*>(previous);
        // With all three values unchanged, the picture and any pending request stay as they are.
        // The framework is therefore not asked again, even if another one was installed since the
        // last render.
        if (prev && prev->identifier == identifier && prev->kind == kind && prev->size == size) return;
        auto* label = static_cast<QLabel*>(node.widget.data());
        // The old picture goes first, so a slow lookup leaves an empty square of the right size
        // rather than the previous icon.
        label->setPixmap(QPixmap());
        label->setFixedSize(size, size);
        node.touch(label);
        // An answer for an icon the label no longer shows is dropped.
        const QString wanted = requestKey();
        // The key must be on the label before loadIcon is called: the default loadIcon runs the
        // callback at once, and the check there would reject its answer.
        label->setProperty(kRequestProperty, wanted);
        SettingsHostFramework::current().loadIcon(
            identifier, kind, [label = QPointer<QLabel>(label), wanted, size = size](const QIcon& icon) {
                // The label may be gone by the time the answer comes, which the QPointer shows as
                // null. The callback holds copies of the key and size, so it does not need this
                // element to be alive either.
                if (!label || label->property(kRequestProperty).toString() != wanted) return;
                label->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(size, size));
            });
    }
    QVariant value(const Vistra::RenderNode&) const override { return identifier; }

private:
    // Kind typeIdentifier at size 20 for "a.b" gives "0/20/a.b". The identifier is filled in last,
    // so a percent sign and digit within it are not taken for a placeholder.
    QString requestKey() const { return QStringLiteral("%1/%2/%3").arg(int(kind)).arg(size).arg(identifier); }
};

Vistra::View makeIconView(const QString& identifier, int size, SettingsHostFramework::IconKind kind) {
    auto element = std::make_shared<SettingsIconElement>();
    element->identifier = identifier;
    element->kind = kind;
    element->size = size;
    return Vistra::View(std::move(element));
}

} // namespace

SettingsHostFramework& SettingsHostFramework::current() { return *installed(); }

std::shared_ptr<SettingsHostFramework> SettingsHostFramework::install(std::shared_ptr<SettingsHostFramework> framework) {
    // The move leaves the holder null until the next line fills it, so nothing may call current()
    // in between. Passing null installs the empty framework, and passing the returned pointer to a
    // later install restores the earlier one.
    auto previous = std::move(installed());
    installed() = framework ? std::move(framework) : std::make_shared<NoSettingsHostFramework>();
    return previous;
}

void SettingsHostFramework::loadIcon(const QString& identifier, IconKind kind,
                                     std::function<void(const QIcon&)> done) const {
    done(icon(identifier, kind));
}

int SettingsHostFramework::iconSize(SettingsIconStyle style) {
    switch (style) {
    case SettingsIconStyle::formMedium: return 20;
    case SettingsIconStyle::formLarge: return 32;
    }
    // Reached only by a value outside the enumeration, which gets the medium size.
    return 20;
}

Vistra::View SettingsHostFramework::iconView(const QString& identifier, SettingsIconStyle style, IconKind kind) {
    return makeIconView(identifier, iconSize(style), kind);
}

Vistra::View SettingsHostFramework::placard(const QString& iconIdentifier, Vistra::LocalizedString subtitleMarkdown) {
    constexpr int placardIconSize = 64;
    // The subtitle fills the width, so it wraps to as many lines as it needs.
    return Vistra::VStack{
        Vistra::HStack{Vistra::Spacer(), makeIconView(iconIdentifier, placardIconSize, IconKind::typeIdentifier),
                       Vistra::Spacer()},
        Vistra::Text::markdown(std::move(subtitleMarkdown)).onOpenLink(&SettingsHostFramework::openLink),
    }
        .spacing(8);
}

bool SettingsHostFramework::openLink(const QString& url) {
    static const QRegularExpression scheme(QStringLiteral("^help:"), QRegularExpression::CaseInsensitiveOption);
    if (!scheme.match(url).hasMatch()) return false;
    // "anchor=<a> bookID=<b>", the space written as %20 or as it is.
    QString anchor;
    // Skips the five characters of "help:" and decodes before splitting, so both spellings of the
    // space separate the pairs: "help:anchor=zoom%20bookID=x" becomes "anchor=zoom bookID=x" and
    // yields "zoom". Other names, bookID included, are passed over, and if anchor occurs twice the
    // last one counts.
    const QString rest = QUrl::fromPercentEncoding(url.mid(5).toUtf8());
    for (const QString& pair : rest.split(u' ', Qt::SkipEmptyParts))
        if (pair.section(u'=', 0, 0).compare(QStringLiteral("anchor"), Qt::CaseInsensitive) == 0)
            anchor = pair.section(u'=', 1);
    // A help link without an anchor still counts as handled: openAnchor gets an empty text and the
    // answer is true.
    BVPHelp::openAnchor(anchor);
    return true;
}

void SettingsHostFramework::setNavigationDestination(QWidget* page, const QString& title,
                                                     const QString& historyIconName) {
    if (!page) return;
    page->setProperty(kNavigationTitle, title);
    page->setProperty(kNavigationHistoryIcon, historyIconName);
}
