#pragma once

#include "Platform/Observable.h"
#include "Platform/Support/BVPronunciationSubstitutionModel.h"

#include <QSet>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

// One editable pronunciation of the pronunciations sheet. Its fields are
// published (the list row and the editor follow every change); the sheet
// saves the list it belongs to with Add and Done. Main thread only.
class BVPSpokenContentPronunciationModel : public Platform::ObservableObject {
public:
    // Stands for all applications: the name the preference store gives its global domain.
    static QString allApplicationsValue();

    struct Values {
        QUuid id = QUuid::createUuid();
        bool active = true;
        QString originalString;
        QString replacementString;
        BVPronunciationIPA ipa;
        bool ignoreCase = true;
        bool appliesToAllApps = true;
        QSet<QString> bundleIdentifiers;
        QString language;
    };

    BVPSpokenContentPronunciationModel();
    explicit BVPSpokenContentPronunciationModel(Values values);
    static std::unique_ptr<BVPSpokenContentPronunciationModel> fromSubstitution(
        const BVPronunciationSubstitutionModel& stored);
    std::optional<BVPronunciationSubstitutionModel> substitution() const;

    const QUuid id;
    Platform::Published<bool> active{this, true};
    Platform::Published<QString> originalString{this};
    Platform::Published<QString> replacementString{this};
    Platform::Published<BVPronunciationIPA> ipa{this};
    Platform::Published<bool> ignoreCase{this, true};
    Platform::Published<bool> appliesToAllApps{this, true};
    Platform::Published<QSet<QString>> bundleIdentifiers{this};
    // The application scope as the picker shows it; not stored. Set it
    // through setSelectedApplication, which also sets the scope.
    Platform::Published<QString> selectedApplication{this, allApplicationsValue()};
    Platform::Published<QString> language{this};

    // Stores the value, then makes the scope that one application (no
    // longer all of them), or all applications for allApplicationsValue().
    void setSelectedApplication(const QString& application);

    // Equal when every stored field is: the selected application takes no part.
    bool isEqual(const BVPSpokenContentPronunciationModel& other) const;
    size_t hashValue(size_t seed = 0) const;
};
