/*
 * Simulates enrolling and removing names on top of the preference store. The store holds the list
 * and names() reads it afresh on each call, so there is no cached copy to keep in step. An
 * operation first checks whether a test scripted it to fail, then does its checks and its write at
 * once, and hands the outcome to answer(), which delays only the callback. By the time a
 * successful callback runs, the store has therefore already been changed. Writes go through
 * changeStored, which keeps entries the service does not list.
 */
#include "Platform/Simulated/SimulatedNameRecognitionService.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/StoredListMerge.h"
#include "Platform/Simulated/SimulatedService.h"

#include <QVariantList>
#include <utility>

namespace Platform {

SimulatedNameRecognitionService& SimulatedNameRecognitionService::shared() {
    return simulatedService<SimulatedNameRecognitionService>(NameRecognitionService::current());
}

namespace {

// An entry the list shows: text that is not blank.
bool nameRecognitionIsListedName(const QVariant& entry) {
    // The type is tested before the text because toString() would turn a stored number such as 7
    // into "7" and list it as a name.
    return entry.typeId() == QMetaType::QString && !entry.toString().trimmed().isEmpty();
}

// Whether the stored names were already logged as being of another type, under these services.
struct NameRecognitionOtherTypeLogged {
    bool logged = false;
};

} // namespace

QStringList SimulatedNameRecognitionService::names() const {
    const QVariant stored = Services::current().preferences().value(domain, namesKey);
    // Nothing stored is not an error: an invalid value passes this test and gives an empty list
    // without a log line.
    if (stored.isValid() && stored.typeId() != QMetaType::QVariantList) {
        // exchange sets the flag and returns its old value, so the message is logged on the first
        // read only, however often names() is called under the same services.
        if (!std::exchange(perServices<NameRecognitionOtherTypeLogged>().logged, true))
            BVLOG_ERROR() << "Name recognition: the stored names are not a list; none are shown, and the next name "
                             "enrolled keeps them under a key of their own";
        return {};
    }
    QStringList out;
    for (const QVariant& entry : stored.toList()) {
        if (nameRecognitionIsListedName(entry)) out << entry.toString();
        else if (entry.typeId() != QMetaType::QString) BVLOG_ERROR() << "Name recognition: an enrolled name that is not text is skipped";
        else BVLOG_ERROR() << "Name recognition: an empty enrolled name is skipped";
    }
    return out;
}

bool SimulatedNameRecognitionService::changeStored(const std::function<void(QVariantList&)>& change) const {
    return Services::current().preferences().update(domain, [&change](QVariantMap& values) {
        // This must come before the read below: toList() on a value such as a number gives an
        // empty list, and the insert would then overwrite what was stored.
        setStoredValueOfAnotherTypeAside(values, namesKey, QMetaType::QVariantList, QStringLiteral("Name recognition"));
        QVariantList list = values.value(namesKey).toList();
        change(list);
        values.insert(namesKey, list);
    });
}

bool SimulatedNameRecognitionService::fails(Operation operation) const { return _failing.contains(operation); }

void SimulatedNameRecognitionService::scriptFailure(Operation operation, bool failing) {
    // Removing first keeps at most one entry per operation, so scripting a failure twice still
    // needs only one call to turn it off.
    _failing.removeAll(operation);
    if (failing) _failing.append(operation);
}

void SimulatedNameRecognitionService::answer(Done done, std::optional<NameRecognitionError> error) const {
    // The lambda owns done and error and does not capture this, so a pending answer does not
    // depend on the service still existing.
    Scheduler::main().postAfter(_delayMs, [done = std::move(done), error = std::move(error)] { done(error); });
}

// The first check that fails decides the error, and the store is written only when none does. The
// name is stored trimmed: " Ana " becomes "Ana".
void SimulatedNameRecognitionService::enroll(const QString& name, Done done) {
    std::optional<NameRecognitionError> error;
    if (fails(Operation::enroll))
        error = nameRecognitionError("nameRecognition.error.enroll", "nameRecognition.error.retry");
    else if (std::optional<NameRecognitionError> problem = problemEnrolling(name))
        error = std::move(problem);
    else if (!changeStored([&name](QVariantList& list) { list.append(name.trimmed()); }))
        error = nameRecognitionError("nameRecognition.error.save", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

// The name must match a listed entry exactly, without trimming, since names() returns entries as
// they are stored.
void SimulatedNameRecognitionService::remove(const QString& name, Done done) {
    std::optional<NameRecognitionError> error;
    if (fails(Operation::remove))
        error = nameRecognitionError("nameRecognition.error.delete", "nameRecognition.error.retry");
    else if (!names().contains(name))
        error = nameRecognitionError("nameRecognition.error.notEnrolled", "nameRecognition.error.notEnrolled.suggestion",
                                     name);
    else if (!changeStored([&name](QVariantList& list) {
                 // The one entry shown as name; every other entry stays where it is.
                 for (qsizetype i = 0; i < list.size(); ++i)
                     if (nameRecognitionIsListedName(list.at(i)) && list.at(i).toString() == name) {
                         // Removal shifts the later entries, so the loop ends here. With "Ana", 7,
                         // "Ana" stored, removing "Ana" leaves 7, "Ana".
                         list.removeAt(i);
                         return;
                     }
             }))
        error = nameRecognitionError("nameRecognition.error.delete", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

void SimulatedNameRecognitionService::reset(Done done) {
    std::optional<NameRecognitionError> error;
    // A scripted failure short-circuits the write and leaves the list untouched. Otherwise the
    // names go, while blank or non-text entries stay stored.
    if (fails(Operation::reset) ||
        !changeStored([](QVariantList& list) { list.removeIf(nameRecognitionIsListedName); }))
        error = nameRecognitionError("nameRecognition.error.deleteAll", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

// There is nothing to reload, because names() reads the store directly; this only reports success
// or the scripted failure.
void SimulatedNameRecognitionService::refresh(Done done) {
    std::optional<NameRecognitionError> error;
    if (fails(Operation::refresh))
        error = nameRecognitionError("nameRecognition.error.read", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

} // namespace Platform
