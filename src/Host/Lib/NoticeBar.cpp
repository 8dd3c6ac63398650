/*
 * Builds a bar with a text label and a dismiss button, hidden until there is something to say.
 * Both ways of setting the text also update the accessible description, but only showNotice()
 * reveals the bar and raises an alert. Dismissing only hides it, so the label keeps its old text.
 */
#include "Host/Lib/NoticeBar.h"

#include "Platform/Localization.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace Host {

NoticeBar::NoticeBar(QWidget* parent) : QFrame(parent), _label(new QLabel), _dismiss(new QToolButton) {
    setObjectName(QStringLiteral("notice"));
    setAccessibleName(Platform::localized("host.notice.accessibleName"));
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);

    _label->setWordWrap(true);
    _label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Markup in a notice appears as typed.
    _label->setTextFormat(Qt::PlainText);

    _dismiss->setText(Platform::localized("host.notice.dismiss"));
    _dismiss->setAccessibleName(Platform::localized("host.notice.dismiss.accessibleName"));
    _dismiss->setFocusPolicy(Qt::StrongFocus);
    connect(_dismiss, &QToolButton::clicked, this, &QWidget::hide);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(_label, 1);
    layout->addWidget(_dismiss, 0, Qt::AlignTop);
    hide();
}

void NoticeBar::showNotice(const QString& text) {
    _label->setText(text);
    setAccessibleDescription(text);
    show();
    // Sent last, so that a screen reader reacting to it finds the new description on a visible
    // bar.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void NoticeBar::replaceNotice(const QString& text) {
    _label->setText(text);
    setAccessibleDescription(text);
}

// isHidden() reads the bar's own flag, so a notice counts even before the parent window is on
// screen.
QString NoticeBar::text() const { return isHidden() ? QString() : _label->text(); }

} // namespace Host

#include "moc_NoticeBar.cpp"
