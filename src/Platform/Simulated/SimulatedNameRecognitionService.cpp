#include "Platform/Simulated/SimulatedNameRecognitionService.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"

#include <QVariantList>

namespace Platform {

SimulatedNameRecognitionService& SimulatedNameRecognitionService::shared() {
    return simulatedService<SimulatedNameRecognitionService>(NameRecognitionService::current());
}

namespace {

// An entry the list shows: text that is not blank.
bool nameRecognitionIsListedName(const QVariant& entry) {
    return entry.typeId() == QMetaType::QString && !entry.toString().trimmed().isEmpty();
}

} // namespace

QStringList SimulatedNameRecognitionService::names() const {
    QStringList out;
    for (const QVariant& entry : Services::current().preferences().value(domain, namesKey).toList()) {
        if (nameRecognitionIsListedName(entry)) out << entry.toString();
        else if (entry.typeId() != QMetaType::QString) BVLOG_ERROR() << "Name recognition: an enrolled name that is not text is skipped";
        else BVLOG_ERROR() << "Name recognition: an empty enrolled name is skipped";
    }
    return out;
}

bool SimulatedNameRecognitionService::store(const QStringList& names) const {
    // Entries the list does not show are kept where they were.
    return Services::current().preferences().update(domain, namesKey, [&names](const QVariant& current) -> QVariant {
        QVariantList kept;
        for (const QVariant& entry : current.toList())
            if (!nameRecognitionIsListedName(entry)) kept.append(entry);
        for (const QString& name : names) kept.append(name);
        return kept;
    });
}

bool SimulatedNameRecognitionService::fails(Operation operation) const { return _failing.contains(operation); }

void SimulatedNameRecognitionService::scriptFailure(Operation operation, bool failing) {
    _failing.removeAll(operation);
    if (failing) _failing.append(operation);
}

void SimulatedNameRecognitionService::answer(Done done, std::optional<NameRecognitionError> error) const {
    Scheduler::main().postAfter(_delayMs, [done = std::move(done), error = std::move(error)] { done(error); });
}

void SimulatedNameRecognitionService::enroll(const QString& name, Done done) {
    std::optional<NameRecognitionError> error;
    if (fails(Operation::enroll))
        error = nameRecognitionError("nameRecognition.error.enroll", "nameRecognition.error.retry");
    else if (std::optional<NameRecognitionError> problem = problemEnrolling(name))
        error = std::move(problem);
    else if (!store(names() << name.trimmed()))
        error = nameRecognitionError("nameRecognition.error.save", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

void SimulatedNameRecognitionService::remove(const QString& name, Done done) {
    QStringList current = names();
    std::optional<NameRecognitionError> error;
    if (fails(Operation::remove))
        error = nameRecognitionError("nameRecognition.error.delete", "nameRecognition.error.retry");
    else if (!current.removeAll(name))
        error = nameRecognitionError("nameRecognition.error.notEnrolled", "nameRecognition.error.notEnrolled.suggestion",
                                     name);
    else if (!store(current))
        error = nameRecognitionError("nameRecognition.error.delete", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

void SimulatedNameRecognitionService::reset(Done done) {
    std::optional<NameRecognitionError> error;
    if (fails(Operation::reset) || !store({}))
        error = nameRecognitionError("nameRecognition.error.deleteAll", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

void SimulatedNameRecognitionService::refresh(Done done) {
    std::optional<NameRecognitionError> error;
    if (fails(Operation::refresh))
        error = nameRecognitionError("nameRecognition.error.read", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

} // namespace Platform
