#include "Platform/NameRecognition.h"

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

QStringList NameRecognitionService::names() const {
    QStringList out;
    for (const QVariant& entry : Services::current().preferences().value(domain, namesKey).toList()) {
        if (entry.typeId() == QMetaType::QString) out << entry.toString();
        else BVLOG_ERROR() << "Name recognition: an enrolled name that is not text is skipped";
    }
    return out;
}

bool NameRecognitionService::store(const QStringList& names) const {
    // Entries that are not text are kept where they were.
    return Services::current().preferences().update(domain, namesKey, [&names](const QVariant& current) -> QVariant {
        QVariantList kept;
        for (const QVariant& entry : current.toList())
            if (entry.typeId() != QMetaType::QString) kept.append(entry);
        for (const QString& name : names) kept.append(name);
        return kept;
    });
}

bool NameRecognitionService::fails(Operation operation) const { return _failing.contains(operation); }

void NameRecognitionService::scriptFailure(Operation operation, bool failing) {
    _failing.removeAll(operation);
    if (failing) _failing.append(operation);
}

void NameRecognitionService::answer(Done done, std::optional<QString> error) const {
    Scheduler::main().postAfter(_delayMs, [done = std::move(done), error = std::move(error)] { done(error); });
}

void NameRecognitionService::enroll(const QString& name, Done done) {
    const QString trimmed = name.trimmed();
    QStringList current = names();
    std::optional<QString> error;
    if (fails(Operation::enroll)) error = QStringLiteral("The name could not be enrolled.");
    else if (trimmed.isEmpty()) error = QStringLiteral("A name cannot be empty.");
    else if (current.contains(trimmed, Qt::CaseInsensitive)) error = QStringLiteral("This name is already enrolled.");
    else if (current.size() >= _limit) error = QStringLiteral("No more names can be enrolled.");
    else if (!store(current << trimmed)) error = QStringLiteral("The name could not be saved.");
    answer(std::move(done), std::move(error));
}

void NameRecognitionService::remove(const QString& name, Done done) {
    QStringList current = names();
    std::optional<QString> error;
    if (fails(Operation::remove)) error = QStringLiteral("The name could not be deleted.");
    else if (!current.removeAll(name)) error = QStringLiteral("The name is not enrolled.");
    else if (!store(current)) error = QStringLiteral("The name could not be deleted.");
    answer(std::move(done), std::move(error));
}

void NameRecognitionService::reset(Done done) {
    std::optional<QString> error;
    if (fails(Operation::reset) || !store({})) error = QStringLiteral("The names could not be deleted.");
    answer(std::move(done), std::move(error));
}

void NameRecognitionService::refresh(Done done) {
    std::optional<QString> error;
    if (fails(Operation::refresh)) error = QStringLiteral("The names could not be read.");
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
}

void NameRecognitionSettingsModel::finished(const std::optional<QString>& error) {
    enrolledNames = NameRecognitionService::current().names();
    if (!error) return;
    errorTitle = *error;
    errorShown = true;
}

void NameRecognitionSettingsModel::refresh() {
    QPointer<NameRecognitionSettingsModel> self(this);
    NameRecognitionService::current().refresh([self](const std::optional<QString>& error) {
        if (self) self->finished(error);
    });
}

void NameRecognitionSettingsModel::reset() {
    QPointer<NameRecognitionSettingsModel> self(this);
    NameRecognitionService::current().reset([self](const std::optional<QString>& error) {
        if (self) self->finished(error);
    });
}

void NameRecognitionSettingsModel::deleteName(const QString& name) {
    QPointer<NameRecognitionSettingsModel> self(this);
    NameRecognitionService::current().remove(name, [self](const std::optional<QString>& error) {
        if (self) self->finished(error);
    });
}

void NameRecognitionSettingsModel::enroll(const QString& name, std::function<void(bool)> done) {
    QPointer<NameRecognitionSettingsModel> self(this);
    NameRecognitionService::current().enroll(name, [self, done](const std::optional<QString>& error) {
        if (!self) return;
        self->finished(error);
        if (done) done(!error);
    });
}

} // namespace Platform
