#include "Platform/NameRecognition.h"

#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVNameRecognition.h"

#include <QPointer>
#include <QVariantList>

namespace Platform {

NameRecognitionService& NameRecognitionService::current() { return perServices<NameRecognitionService>(); }

namespace {

// An entry the list shows: text that is not blank.
bool nameRecognitionIsListedName(const QVariant& entry) {
    return entry.typeId() == QMetaType::QString && !entry.toString().trimmed().isEmpty();
}

NameRecognitionError nameRecognitionError(const char* titleKey, const char* suggestionKey,
                                          const QString& name = QString()) {
    return {localized(titleKey).replace(QLatin1String("%@"), name), localized(suggestionKey)};
}

} // namespace

QStringList NameRecognitionService::names() const {
    QStringList out;
    for (const QVariant& entry : Services::current().preferences().value(domain, namesKey).toList()) {
        if (nameRecognitionIsListedName(entry)) out << entry.toString();
        else if (entry.typeId() != QMetaType::QString) BVLOG_ERROR() << "Name recognition: an enrolled name that is not text is skipped";
        else BVLOG_ERROR() << "Name recognition: an empty enrolled name is skipped";
    }
    return out;
}

bool NameRecognitionService::store(const QStringList& names) const {
    // Entries the list does not show are kept where they were.
    return Services::current().preferences().update(domain, namesKey, [&names](const QVariant& current) -> QVariant {
        QVariantList kept;
        for (const QVariant& entry : current.toList())
            if (!nameRecognitionIsListedName(entry)) kept.append(entry);
        for (const QString& name : names) kept.append(name);
        return kept;
    });
}

std::optional<NameRecognitionError> NameRecognitionService::problemEnrolling(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return nameRecognitionError("nameRecognition.error.empty", "nameRecognition.error.empty.suggestion");
    for (const QChar c : trimmed)
        if (c.category() == QChar::Other_Control)
            return nameRecognitionError("nameRecognition.error.controlCharacter",
                                        "nameRecognition.error.controlCharacter.suggestion");
    const QStringList current = names();
    if (current.contains(trimmed, Qt::CaseInsensitive))
        return nameRecognitionError("nameRecognition.error.duplicate", "nameRecognition.error.duplicate.suggestion",
                                    trimmed);
    if (current.size() >= _limit)
        return nameRecognitionError("nameRecognition.error.limit", "nameRecognition.error.limit.suggestion");
    return std::nullopt;
}

bool NameRecognitionService::fails(Operation operation) const { return _failing.contains(operation); }

void NameRecognitionService::scriptFailure(Operation operation, bool failing) {
    _failing.removeAll(operation);
    if (failing) _failing.append(operation);
}

void NameRecognitionService::answer(Done done, std::optional<NameRecognitionError> error) const {
    Scheduler::main().postAfter(_delayMs, [done = std::move(done), error = std::move(error)] { done(error); });
}

void NameRecognitionService::enroll(const QString& name, Done done) {
    std::optional<NameRecognitionError> error;
    if (fails(Operation::enroll))
        error = nameRecognitionError("nameRecognition.error.enroll", "nameRecognition.error.retry");
    else if (std::optional<NameRecognitionError> problem = problemEnrolling(name))
        error = std::move(problem);
    else if (!store(names() << name.trimmed()))
        error = nameRecognitionError("nameRecognition.error.save", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

void NameRecognitionService::remove(const QString& name, Done done) {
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

void NameRecognitionService::reset(Done done) {
    std::optional<NameRecognitionError> error;
    if (fails(Operation::reset) || !store({}))
        error = nameRecognitionError("nameRecognition.error.deleteAll", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

void NameRecognitionService::refresh(Done done) {
    std::optional<NameRecognitionError> error;
    if (fails(Operation::refresh))
        error = nameRecognitionError("nameRecognition.error.read", "nameRecognition.error.retry");
    answer(std::move(done), std::move(error));
}

NameRecognitionSettingsModel::NameRecognitionSettingsModel(QObject* parent) : ObservableObject(parent) {
    enrolledNames = NameRecognitionService::current().names();
    _switchChanges = Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainNameRecognitionSettingsDidChangeNotification),
        [this](const Notification&) { announceChange(); });
}

bool NameRecognitionSettingsModel::isEnabled() const { return BVNameRecognitionEnabled(); }
void NameRecognitionSettingsModel::setEnabled(bool on) {
    BVNameRecognitionSetEnabled(on);
    announceChange();
}
bool NameRecognitionSettingsModel::isEnabledForced() const { return BVNameRecognitionEnabledSetting().isForced(); }

bool NameRecognitionSettingsModel::enrollmentLimitReached() const {
    return enrolledNames->size() >= NameRecognitionService::current().enrollmentLimit();
}

void NameRecognitionSettingsModel::dismissError() {
    errorShown = false;
    errorTitle = QString();
    errorSuggestion = QString();
}

void NameRecognitionSettingsModel::finished(const std::optional<NameRecognitionError>& error) {
    enrolledNames = NameRecognitionService::current().names();
    if (!error) return;
    errorTitle = error->title;
    errorSuggestion = error->suggestion;
    errorShown = true;
}

void NameRecognitionSettingsModel::refresh() {
    QPointer<NameRecognitionSettingsModel> self(this);
    NameRecognitionService::current().refresh([self](const std::optional<NameRecognitionError>& error) {
        if (self) self->finished(error);
    });
}

void NameRecognitionSettingsModel::reset() {
    QPointer<NameRecognitionSettingsModel> self(this);
    NameRecognitionService::current().reset([self](const std::optional<NameRecognitionError>& error) {
        if (self) self->finished(error);
    });
}

void NameRecognitionSettingsModel::deleteName(const QString& name) {
    QPointer<NameRecognitionSettingsModel> self(this);
    NameRecognitionService::current().remove(name, [self](const std::optional<NameRecognitionError>& error) {
        if (self) self->finished(error);
    });
}

void NameRecognitionSettingsModel::enroll(const QString& name, std::function<void(bool)> done) {
    QPointer<NameRecognitionSettingsModel> self(this);
    NameRecognitionService::current().enroll(name, [self, done](const std::optional<NameRecognitionError>& error) {
        if (!self) return;
        self->finished(error);
        if (done) done(!error);
    });
}

} // namespace Platform
