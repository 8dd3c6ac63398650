#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Observable.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class BVPShortcutViewController;

// One feature of the accessibility-shortcut page. Setting enabled, by any
// road, tells the controller (when it has one): the controller gives a row
// its delegate only after filling it, so building rows writes nothing.
class BVPShortcutEntryModel : public Platform::ObservableObject {
    Q_OBJECT
public:
    explicit BVPShortcutEntryModel(QObject* parent = nullptr) : Platform::ObservableObject(parent) {}

    Platform::Published<QString> featureID{this, QString()};
    Platform::Published<QString> localizedFeatureTitle{this, QString()};

    bool enabled() const { return _enabled.get(); }
    const Platform::Published<bool>& enabledField() const { return _enabled; }
    void setEnabled(bool on);

    void setDelegate(BVPShortcutViewController* controller);

private:
    Platform::Published<bool> _enabled{this, false};
    QPointer<QObject> _delegate;   // the controller
};

// Model of the accessibility-shortcut page: how to open the panel, the
// label of the feature list and one row per offered feature. Its setters
// send no action; the rows talk to the controller themselves.
class BVPShortcutViewModel : public BVPModel {
    Q_OBJECT
public:
    explicit BVPShortcutViewModel(QObject* parent = nullptr) : BVPModel(parent) {}

    Platform::Published<QString> activationHelpString{this, QString()};
    Platform::Published<QString> tableLabelString{this, QString()};
    Platform::Published<std::vector<std::shared_ptr<BVPShortcutEntryModel>>> shortcutEntries{this, {}};
};
