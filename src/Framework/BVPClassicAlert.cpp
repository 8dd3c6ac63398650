#include "Framework/BVPClassicAlert.h"

#include "Framework/BVPSymbolIcons.h"
#include "Framework/BVPUtilities.h"
#include "Vistra/WidgetSupport.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace {
constexpr const char* kAlertResponseProperty = "brivelAlertResponse";

QMessageBox::Icon alertIcon(BVPAlertStyle style) {
    switch (style) {
    case BVPAlertStyle::informational: return QMessageBox::Information;
    case BVPAlertStyle::critical: return QMessageBox::Critical;
    case BVPAlertStyle::warning: break;
    }
    return QMessageBox::Warning;
}

bool titledCancel(const QString& title) {
    const QString plain = QString(title).remove(u'&').trimmed();
    return plain.compare(BVPLOCSTR("global.button.cancel"), Qt::CaseInsensitive) == 0 ||
           plain.compare(QStringLiteral("Cancel"), Qt::CaseInsensitive) == 0;
}
} // namespace

int BVPClassicAlert::cancelButtonIndex(const QStringList& buttons) {
    for (int i = 0; i < buttons.size(); ++i)
        if (titledCancel(buttons[i])) return i;
    return int(buttons.size()) - 1;
}

QMessageBox* BVPClassicAlert::beginSheetModalForWindow(QWidget* window, std::function<void(int)> completion) const {
    const QStringList titles = buttons.isEmpty() ? QStringList{BVPLOCSTR("global.button.ok")} : buttons;
    auto* box = new QMessageBox(window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (iconName.isEmpty()) {
        box->setIcon(alertIcon(alertStyle));
    } else {
        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        box->setIconPixmap(BVPSymbolIcons::icon(iconName).pixmap(QSize(size, size), box->devicePixelRatioF()));
    }
    box->setText(messageText);
    box->setInformativeText(informativeText);
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    const int cancel = cancelButtonIndex(titles);
    const int destructive = destructiveButton < titles.size() ? destructiveButton : -1;
    const int defaultIndex = destructive != 0 ? 0 : titles.size() > 1 ? 1 : -1;
    for (int i = 0; i < titles.size(); ++i) {
        const auto role = i == cancel        ? QMessageBox::RejectRole
                          : i == destructive ? QMessageBox::DestructiveRole
                          : i == 0           ? QMessageBox::AcceptRole
                                             : QMessageBox::ActionRole;
        QPushButton* button = box->addButton(titles[i], role);
        button->setProperty(kAlertResponseProperty, BVPAlertFirstButtonReturn + i);
        if (i == defaultIndex) box->setDefaultButton(button);
        if (i == cancel) box->setEscapeButton(button);
        if (i == destructive) {
            // Not the default even while it has the focus.
            button->setAutoDefault(false);
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, Vistra::criticalTextColor(palette));
            button->setPalette(palette);
        }
    }
    auto answered = std::make_shared<bool>(false);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [answered, completion = std::move(completion)](QAbstractButton* button) {
                         if (*answered) return;
                         *answered = true;
                         if (completion) completion(button->property(kAlertResponseProperty).toInt());
                     });
    box->open();
    return box;
}
