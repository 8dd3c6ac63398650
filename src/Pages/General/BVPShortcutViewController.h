#pragma once

#include "Framework/BVPOptionsViewController.h"
#include "Pages/General/BVPShortcutViewModel.h"
#include "Platform/NotificationCenter.h"

#include <QStringList>
#include <QVariantMap>
#include <memory>

// Controller of the accessibility-shortcut page: lists the features the
// shortcut panel may offer, each checked while offered, and stores the
// choices as one dictionary in the accessibility domain. It re-reads on
// assistive-control and pointer-control changes, and on every change of the
// offered features made in another window or program.
class BVPShortcutViewController : public BVPOptionsViewController, public BVPShortcutEntryModelDelegate {
    Q_OBJECT
public:
    explicit BVPShortcutViewController(QObject* parent = nullptr);
    ~BVPShortcutViewController() override;

    BVPShortcutViewModel* model() const { return _pageModel.get(); }
    BVPModel* _model() const override { return _pageModel.get(); }

    void readPreferences(QObject* sender) override;
    QString helpAnchorForCurrentState() const override;
    // A row was checked or unchecked: its entry is stored, the others as
    // they are (entries of features not listed here too).
    void toggleFeatureID(const QString& featureID, bool enabled) override;

    // The features the panel may offer, in order (empty names skipped).
    static QStringList _featuresIDsAllowedToBeVisibleInTripleClick();
    // The stored map, or every allowed feature offered when none is stored.
    static QVariantMap _axShortcutExposedFeaturesFromPreferences();
    // Brings a stored map in line with the allowed features (new ones off)
    // and stores it, keeping the entries of features not offered here;
    // nothing while none is stored.
    static void _migrateAXShortcutExposedFeaturesIfNeeded();

private:
    void updateFeatureList();
    QString descriptionText() const;

    std::unique_ptr<BVPShortcutViewModel> _pageModel;
    QStringList _featureIDs;
    QVariantMap _exposedFeatures;
    Platform::Subscription _pointerControlObserver;
    Platform::Subscription _exposedFeaturesObserver;
    int _readingOrWriting = 0;   // the offered features' notice is this page's own
};
