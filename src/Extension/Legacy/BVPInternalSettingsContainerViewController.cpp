/*
 * Presents one widget of the internal-settings plug-in as a legacy options page. The constructor
 * loads the page's view and puts the widget into it, while title and icon are read from the widget
 * at each request. The held widget may be null, which viewDidLoad and both readers check first.
 * Setting another widget does not place it in the view; that takes a further call of viewDidLoad.
 */
#include "Extension/Legacy/BVPInternalSettingsContainerViewController.h"

#include "Extension/Legacy/BVPInternalSettingsPlugin.h"

#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

BVPInternalSettingsContainerViewController::BVPInternalSettingsContainerViewController(QWidget* viewController,
                                                                                   QObject* parent)
    : BVPOptionsViewController(parent), _containedController(viewController) {
    // Must come first: the view it loads is named on the next line and filled by viewDidLoad.
    loadView();
    classicView()->setObjectName(QStringLiteral("ExtraSettings"));
    viewDidLoad();
}

BVPInternalSettingsContainerViewController::~BVPInternalSettingsContainerViewController() {
    _containedController.reset();
}

void BVPInternalSettingsContainerViewController::setContainedController(QWidget* viewController) {
    _containedController = viewController;
}

void BVPInternalSettingsContainerViewController::viewDidLoad() {
    QWidget* own = classicView();
    if (!own || !_containedController) return;
    if (_containedController->parentWidget() == own) return;
    // A widget has one layout at a time, so the one made by an earlier call is reused for a
    // replacement widget.
    auto* layout = qobject_cast<QVBoxLayout*>(own->layout());
    if (!layout) {
        layout = new QVBoxLayout(own);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // Adding to the layout makes the view the widget's parent, which the test above relies on.
    // Changing the parent hides a widget, hence the show() after it.
    layout->addWidget(_containedController);
    _containedController->show();
}

std::optional<QString> BVPInternalSettingsContainerViewController::featureTitle() const {
    if (!_containedController || _containedController->windowTitle().isEmpty()) return std::nullopt;
    return _containedController->windowTitle();
}

std::optional<QIcon> BVPInternalSettingsContainerViewController::featureIcon() const {
    if (!_containedController) return std::nullopt;
    const QVariant object = _containedController->property(BVPInternalSettingsRepresentedObjectProperty);
    // Goes by the stored type, without conversions. An unset property gives an invalid variant and
    // ends in the default, as does a value of another type.
    switch (object.typeId()) {
    case QMetaType::QIcon:
        return object.value<QIcon>();
    case QMetaType::QPixmap:
        return QIcon(object.value<QPixmap>());
    case QMetaType::QImage:
        return QIcon(QPixmap::fromImage(object.value<QImage>()));
    default:
        return std::nullopt;
    }
}

#include "moc_BVPInternalSettingsContainerViewController.cpp"
