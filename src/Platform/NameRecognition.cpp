/*
 * Validates a name before enrolment and keeps the settings page's published state in step with the
 * current service. Each operation passes the service a callback, and the answer comes back through
 * finished(), which rereads the names and fills the error fields. The names are held here as a
 * copy, refreshed at construction, after answers and on notifications, while the switch is read
 * from its setting on every call.
 */
#include "Platform/NameRecognition.h"

#include "Platform/Localization.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVNameRecognition.h"

#include <QPointer>

namespace Platform {

// The name goes in after the title is looked up, so one that itself contains "%@" is inserted as
// it stands. The suggestion takes no name.
NameRecognitionError nameRecognitionError(const char* titleKey, const char* suggestionKey, const QString& name) {
    return {localized(titleKey).replace(QLatin1String("%@"), name), localized(suggestionKey)};
}

std::optional<NameRecognitionError> NameRecognitionService::problemEnrolling(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return nameRecognitionError("nameRecognition.error.empty", "nameRecognition.error.empty.suggestion");
    // Trimming has already taken tabs and line breaks off both ends, so this catches those left
    // inside, as in "An\na".
    for (const QChar c : trimmed)
        if (c.category() == QChar::Other_Control)
            return nameRecognitionError("nameRecognition.error.controlCharacter",
                                        "nameRecognition.error.controlCharacter.suggestion");
    const QStringList current = names();
    // Tested before the limit, so a name already in a full list is reported as a duplicate. Case
    // is ignored: "ana" is refused when "Ana" is enrolled.
    if (current.contains(trimmed, Qt::CaseInsensitive))
        return nameRecognitionError("nameRecognition.error.duplicate", "nameRecognition.error.duplicate.suggestion",
                                    trimmed);
    // With a limit of 5, a fifth name passes (4 enrolled) and a sixth is refused (5 enrolled).
    if (current.size() >= enrollmentLimit())
        return nameRecognitionError("nameRecognition.error.limit", "nameRecognition.error.limit.suggestion");
    return std::nullopt;
}

NameRecognitionSettingsModel::NameRecognitionSettingsModel(QObject* parent) : ObservableObject(parent) {
    enrolledNames = NameRecognitionService::current().names();
    // The model keeps no copy of the switch, so announcing is enough to make views call
    // isEnabled() again. Capturing this is sound because both subscriptions are members and end
    // with the model.
    _switchChanges = Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainNameRecognitionSettingsDidChangeNotification),
        [this](const Notification&) { announceChange(); });
    // The names another window or program enrolled or removed.
    _namesChanges = Services::current().distributedCenter().observe(
        PreferenceStore::defaultNotificationName(NameRecognitionService::domain), [this](const Notification&) {
            const QStringList names = NameRecognitionService::current().names();
            if (names != enrolledNames.get()) enrolledNames = names;
        });
}

bool NameRecognitionSettingsModel::isEnabled() const { return BVNameRecognitionEnabled(); }
void NameRecognitionSettingsModel::setEnabled(bool on) {
    // Written before the announcement, so that an observer calling isEnabled() from the signal
    // reads the setting after the write.
    BVNameRecognitionSetEnabled(on);
    announceChange();
}
bool NameRecognitionSettingsModel::isEnabledForced() const { return BVNameRecognitionEnabledSetting().isForced(); }

bool NameRecognitionSettingsModel::enrollmentLimitReached() const {
    return enrolledNames->size() >= NameRecognitionService::current().enrollmentLimit();
}

void NameRecognitionSettingsModel::dismissError() {
    // Hidden before the texts are emptied, so no announcement finds a shown error with a blank
    // title.
    errorShown = false;
    errorTitle = QString();
    errorSuggestion = QString();
}

void NameRecognitionSettingsModel::finished(const std::optional<NameRecognitionError>& error) {
    // Read after a failure too, since the stored names may have changed meanwhile. A success
    // leaves an earlier error in place until dismissError().
    enrolledNames = NameRecognitionService::current().names();
    if (!error) return;
    errorTitle = error->title;
    errorSuggestion = error->suggestion;
    // Raised last, when both texts already belong to this error.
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
        // A destroyed model drops done as well. Otherwise finished() runs first, so done sees the
        // updated names and error fields.
        if (!self) return;
        self->finished(error);
        if (done) done(!error);
    });
}

} // namespace Platform

#include "moc_NameRecognition.cpp"
