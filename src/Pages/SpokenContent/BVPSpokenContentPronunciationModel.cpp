/*
 * Turns a stored pronunciation record into a model whose fields can be observed and edited, and
 * back again. fromSubstitution() copies the record into Values for the constructor, and
 * substitution() builds a record from the current fields under the same id. The stored scope is a
 * set of applications, while the editor shows a single one, so selectedApplication is derived from
 * the set on loading and written back through setSelectedApplication().
 */
#include "Pages/SpokenContent/BVPSpokenContentPronunciationModel.h"

#include "Platform/PreferenceStore.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

QString BVPSpokenContentPronunciationModel::allApplicationsValue() {
    // The string is built once, on the first call, and shared by all later comparisons.
    static const QString value = QString::fromLatin1(Platform::PreferenceStore::globalDomain);
    return value;
}

// The default Values carry a null id, so the main constructor gives the new model a fresh one.
BVPSpokenContentPronunciationModel::BVPSpokenContentPronunciationModel() : BVPSpokenContentPronunciationModel(Values{}) {}

namespace {

// The application a stored scope shows: one of the set (this pane writes at
// most one); the lowest, so a record with two shows the same one on every
// load. All applications for none.
QString shownApplication(const QSet<QString>& bundleIdentifiers) {
    if (bundleIdentifiers.isEmpty()) return BVPSpokenContentPronunciationModel::allApplicationsValue();
    // The iteration order of a QSet is not fixed, so taking its first element could show a
    // different application each time. For "com.b" and "com.a" this gives "com.a"; the set itself
    // keeps both.
    return *std::min_element(bundleIdentifiers.begin(), bundleIdentifiers.end());
}

} // namespace

// The fields start with their values: a list of thousands is made on every
// showing of its sheet.
BVPSpokenContentPronunciationModel::BVPSpokenContentPronunciationModel(Values values)
    : id(values.id.isNull() ? QUuid::createUuid() : values.id), active(this, values.active),
      originalString(this, std::move(values.originalString)), replacementString(this, std::move(values.replacementString)),
      ipa(this, std::move(values.ipa)), ignoreCase(this, values.ignoreCase), appliesToAllApps(this, values.appliesToAllApps),
      bundleIdentifiers(this, std::move(values.bundleIdentifiers)),
      selectedApplication(this, shownApplication(bundleIdentifiers.get())), language(this, std::move(values.language)) {}

std::unique_ptr<BVPSpokenContentPronunciationModel> BVPSpokenContentPronunciationModel::fromSubstitution(
    const BVPronunciationSubstitutionModel& stored) {
    // The values are given by position, so their order must match the members of Values.
    return std::make_unique<BVPSpokenContentPronunciationModel>(
        Values{stored.uuid(), stored.active(), stored.originalString(), stored.replacementString(), stored.ipa(),
               stored.ignoreCase(), stored.appliesToAllApps(), stored.bundleIdentifiers(), stored.language()});
}

std::optional<BVPronunciationSubstitutionModel> BVPSpokenContentPronunciationModel::substitution() const {
    // The result is optional, and callers have to handle a model that gives no record.
    // selectedApplication is not passed on, since the set and the flag already carry the scope.
    return BVPronunciationSubstitutionModel::initWithUUID(id, active, originalString, replacementString, ipa,
                                                          ignoreCase, appliesToAllApps, bundleIdentifiers, language);
}

void BVPSpokenContentPronunciationModel::setSelectedApplication(const QString& application) {
    selectedApplication = application;
    // The set and the flag change together so that they don't contradict each other: all
    // applications means an empty set and true, one application means a set of one and false.
    // Picking one for a record that had two drops both old entries.
    if (application == allApplicationsValue()) {
        bundleIdentifiers = QSet<QString>();
        appliesToAllApps = true;
    } else {
        bundleIdentifiers = QSet<QString>{application};
        appliesToAllApps = false;
    }
}

bool BVPSpokenContentPronunciationModel::isEqual(const BVPSpokenContentPronunciationModel& other) const {
    // The id takes part, so two records with the same content are still different.
    // selectedApplication is left out because it follows from bundleIdentifiers.
    return id == other.id && originalString.get() == other.originalString.get() &&
           replacementString.get() == other.replacementString.get() && ipa.get() == other.ipa.get() &&
           ignoreCase.get() == other.ignoreCase.get() && appliesToAllApps.get() == other.appliesToAllApps.get() &&
           bundleIdentifiers.get() == other.bundleIdentifiers.get() && active.get() == other.active.get() &&
           language.get() == other.language.get();
}

size_t BVPSpokenContentPronunciationModel::hashValue(size_t seed) const {
    // This covers the same fields as isEqual(), so equal models get equal hashes; a field added to
    // one belongs in the other. The set's hash doesn't depend on its order. Editing a field
    // changes the hash, so a model must not be edited while it serves as a key by value.
    return qHashMulti(seed, id, originalString.get(), replacementString.get(), ipa->text, ipa->notation,
                      ignoreCase.get(), appliesToAllApps.get(), qHash(bundleIdentifiers.get()), active.get(),
                      language.get());
}
