#include "Framework/Host/SettingsHostFramework.h"

#include "Platform/Log.h"
#include "Vistra/Button.h"
#include "Vistra/Element.h"
#include "Vistra/Layout.h"
#include "Vistra/Text.h"

#include <QLabel>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Answers until the host installs its framework.
class SilentSettingsHostFramework final : public SettingsHostFramework {
public:
    QIcon icon(const QString&, IconKind) const override { return {}; }
    void openHelpAnchor(const QString& anchor, const QString& bookID) override {
        BVLOG_INFO() << "BrivelPrefs: no host to open help anchor " << anchor << " of book " << bookID;
    }
};

std::shared_ptr<SettingsHostFramework>& installed() {
    static std::shared_ptr<SettingsHostFramework> framework = std::make_shared<SilentSettingsHostFramework>();
    return framework;
}

class SettingsIconElement : public Vistra::ElementBase<SettingsIconElement> {
public:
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
        if (prev && prev->identifier == identifier && prev->kind == kind && prev->size == size) return;
        auto* label = static_cast<QLabel*>(node.widget.data());
        const QIcon icon = SettingsHostFramework::current().icon(identifier, kind);
        label->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(size, size));
        label->setFixedSize(size, size);
        node.touch(label);
    }
    QVariant value(const Vistra::RenderNode&) const override { return identifier; }
};

} // namespace

SettingsHostFramework& SettingsHostFramework::current() { return *installed(); }

std::shared_ptr<SettingsHostFramework> SettingsHostFramework::install(std::shared_ptr<SettingsHostFramework> framework) {
    auto previous = std::move(installed());
    installed() = framework ? std::move(framework) : std::make_shared<SilentSettingsHostFramework>();
    return previous;
}

int SettingsHostFramework::iconSize(SettingsIconStyle style) {
    switch (style) {
    case SettingsIconStyle::formMedium: return 20;
    case SettingsIconStyle::formLarge: return 32;
    }
    return 20;
}

Vistra::View SettingsHostFramework::iconView(const QString& identifier, SettingsIconStyle style, IconKind kind) {
    auto element = std::make_shared<SettingsIconElement>();
    element->identifier = identifier;
    element->kind = kind;
    element->size = iconSize(style);
    return Vistra::View(std::move(element));
}

Vistra::View SettingsHostFramework::placard(const QString& iconIdentifier, Vistra::LocalizedString subtitleMarkdown) {
    auto icon = std::make_shared<SettingsIconElement>();
    icon->identifier = iconIdentifier;
    icon->size = 64;
    return Vistra::VStack{
        Vistra::View(std::move(icon)),
        Vistra::Text::markdown(std::move(subtitleMarkdown)).onOpenLink(&SettingsHostFramework::openLink),
    }
        .spacing(8)
        .alignment(Vistra::Alignment::Center);
}

Vistra::View SettingsHostFramework::helpLink(const QString& anchor) {
    return Vistra::Button(Vistra::verbatim(QStringLiteral("Help")),
                          [anchor] { current().openHelpAnchor(anchor, QString()); })
        .icon(QStringLiteral("help-browser"))
        .help(Vistra::verbatim(QStringLiteral("Opens the help for this page")));
}

QString SettingsHostFramework::helpURL(const QString& anchor, const QString& bookID) {
    return QStringLiteral("help:anchor=") + anchor + QStringLiteral("%20bookID=") + bookID;
}

bool SettingsHostFramework::openLink(const QString& url) {
    static const QRegularExpression scheme(QStringLiteral("^help:"), QRegularExpression::CaseInsensitiveOption);
    if (!scheme.match(url).hasMatch()) return false;
    // "anchor=<a> bookID=<b>", the space written as %20 or as it is.
    QString anchor, bookID;
    const QString rest = QUrl::fromPercentEncoding(url.mid(5).toUtf8());
    for (const QString& pair : rest.split(u' ', Qt::SkipEmptyParts)) {
        const QString name = pair.section(u'=', 0, 0);
        const QString value = pair.section(u'=', 1);
        if (name.compare(QStringLiteral("anchor"), Qt::CaseInsensitive) == 0) anchor = value;
        else if (name.compare(QStringLiteral("bookID"), Qt::CaseInsensitive) == 0) bookID = value;
    }
    current().openHelpAnchor(anchor, bookID);
    return true;
}
