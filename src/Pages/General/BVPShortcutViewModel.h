#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Observable.h"

#include <QString>
#include <memory>
#include <vector>

// What a feature row of the accessibility-shortcut page tells its controller.
class BVPShortcutEntryModelDelegate {
public:
    virtual ~BVPShortcutEntryModelDelegate() = default;
    virtual void toggleFeatureID(const QString& featureID, bool enabled) = 0;
};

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

    template <class C>
    void setDelegate(C* controller) {
        _delegate.set(controller);
    }

private:
    Platform::Published<bool> _enabled{this, false};
    BVPDelegateLink<BVPShortcutEntryModelDelegate> _delegate;   // the controller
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
