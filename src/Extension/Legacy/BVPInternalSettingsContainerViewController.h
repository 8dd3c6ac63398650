#pragma once

#include "Framework/BVPOptionsViewController.h"

#include <QIcon>
#include <optional>

// A page of the internal-settings plug-in shown as a legacy pane page of its
// own: its view ("ExtraSettings") holds the contained widget edge to edge.
class BVPInternalSettingsContainerViewController : public BVPOptionsViewController {
    Q_OBJECT
public:
    // Takes the widget over; it goes with this controller.
    explicit BVPInternalSettingsContainerViewController(QWidget* viewController, QObject* parent = nullptr);
    ~BVPInternalSettingsContainerViewController() override;

    QWidget* containedController() const { return _containedController; }
    // Takes the widget over in place of the one held so far, which goes.
    void setContainedController(QWidget* viewController);

    // Puts the contained widget into the view, once: a widget already there
    // is neither added nor laid out again.
    void viewDidLoad();

    // The contained widget's title; none when it has none.
    std::optional<QString> featureTitle() const;
    // The contained widget's represented object when that is an icon, image
    // or pixmap; otherwise none.
    std::optional<QIcon> featureIcon() const;

private:
    BVPOwnedWidget<QWidget> _containedController;
};
