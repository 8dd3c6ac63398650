/*
 * Builds the controls and the sheet once, in the constructor, and leaves them without behaviour:
 * no signal is connected here, so the owner has to connect the buttons and open the sheet. The
 * widgets sit in two separate layouts, one for the page and one for the dialog. Qt's parent
 * ownership deletes them together with the view.
 */
#include "Pages/PointerControl/BVPPointerControlClassicView.h"

#include "Framework/BVPUtilities.h"
#include "Platform/Localization.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

BVPPointerControlClassicView::BVPPointerControlClassicView(QWidget* parent) : QWidget(parent) {
    // The same finished text labels the button and titles the sheet it opens.
    const QString altActions = BVPLOCSTR("pointerControl.altActions");
    const QString optionsTitle = Platform::localized("pointerControl.optionsButton").arg(altActions);
    auto* page = new QVBoxLayout(this);
    alternateMouseButtonsOptionsButton = new QPushButton(optionsTitle, this);
    alternateMouseButtonsOptionsButton->setObjectName(QStringLiteral("AX_ALT_MOUSE_OPTIONS"));
    cameraInUseTextField = new QLabel(this);
    cameraInUseTextField->setObjectName(QStringLiteral("AX_CAMERA_IN_USE"));
    cameraInUseTextField->setWordWrap(true);
    // An explicit hide() keeps the note hidden when the view itself is shown.
    cameraInUseTextField->hide();
    page->addWidget(alternateMouseButtonsOptionsButton, 0, Qt::AlignLeft);
    page->addWidget(cameraInUseTextField);
    page->addStretch(1);

    alternateMouseButtonsSheet = new QDialog(this);
    alternateMouseButtonsSheet->setObjectName(QStringLiteral("AX_ALT_MOUSE_SHEET"));
    alternateMouseButtonsSheet->setWindowTitle(optionsTitle);
    auto* sheet = new QVBoxLayout(alternateMouseButtonsSheet);
    alternateMouseButtonsSheetContainer = new QWidget(alternateMouseButtonsSheet);
    auto* container = new QVBoxLayout(alternateMouseButtonsSheetContainer);
    container->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QDialogButtonBox(alternateMouseButtonsSheet);
    // Made without a parent because adding it to the button box below hands over ownership.
    configureCameraButton = new QPushButton(BVPLOCSTR("pointerControl.headPointer.cameraOptions"));
    configureCameraButton->setObjectName(QStringLiteral("AX_ALT_MOUSE_CONFIGURE_CAMERA"));
    // The action role neither accepts nor rejects, so this button leaves the sheet open.
    buttons->addButton(configureCameraButton, QDialogButtonBox::ActionRole);
    alternateMouseButtonsSheetOKButton = buttons->addButton(BVPLOCSTR("global.button.ok"), QDialogButtonBox::AcceptRole);
    alternateMouseButtonsSheetOKButton->setObjectName(QStringLiteral("AX_OK"));
    alternateMouseButtonsSheetOKButton->setDefault(true);
    alternateMouseButtonsSheetCancelButton =
        buttons->addButton(BVPLOCSTR("global.button.cancel"), QDialogButtonBox::RejectRole);
    alternateMouseButtonsSheetCancelButton->setObjectName(QStringLiteral("AX_CANCEL"));
    sheet->addWidget(alternateMouseButtonsSheetContainer, 1);
    sheet->addWidget(buttons);
}

#include "moc_BVPPointerControlClassicView.cpp"
