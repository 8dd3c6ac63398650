#pragma once

#include "Platform/Observable.h"
#include "Platform/Subscription.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Platform {

// What went wrong, and what the user can do about it.
struct NameRecognitionError {
    QString title;
    QString suggestion;
};

// Name recognition listens for names the user enrolled. Nothing recognises
// names on this machine: the names are kept in the preference store (domain
// "com.orvelle.namerecognition", key "Names", a list of texts; an entry that
// is not text, or is blank, is skipped and kept), up to a limit, and every
// operation answers on the main queue after its delay. Tests script an
// operation to fail or to answer late.
class NameRecognitionService {
public:
    static inline const QString domain = QStringLiteral("com.orvelle.namerecognition");
    static inline const QString namesKey = QStringLiteral("Names");
    static constexpr int kDefaultEnrollmentLimit = 5;

    enum class Operation { enroll, remove, reset, refresh };

    static NameRecognitionService& current();  // per installed services

    // The enrolled names, in stored order.
    QStringList names() const;
    int enrollmentLimit() const { return _limit; }
    void setEnrollmentLimit(int limit) { _limit = limit; }

    // Why a name cannot be enrolled now (blank, holding a control character,
    // already enrolled, past the limit); none when it can.
    std::optional<NameRecognitionError> problemEnrolling(const QString& name) const;

    // Each answers once, on the main queue: the names afterwards, or an error.
    using Done = std::function<void(const std::optional<NameRecognitionError>& error)>;
    // A name problemEnrolling refuses fails with that problem.
    void enroll(const QString& name, Done done);
    void remove(const QString& name, Done done);
    void reset(Done done);
    void refresh(Done done);

    // Makes the next calls of operation fail, or answer after delayMs.
    void scriptFailure(Operation operation, bool fails);
    void scriptDelay(int delayMs) { _delayMs = delayMs; }

private:
    bool fails(Operation operation) const;
    void answer(Done done, std::optional<NameRecognitionError> error) const;
    bool store(const QStringList& names) const;

    int _limit = kDefaultEnrollmentLimit;
    int _delayMs = 0;
    QList<Operation> _failing;
};

// The name-recognition settings model the page shows: the switch, the
// enrolled names, the onboarding and error flags, and the operations. It
// reads the names when made (the switch each time, announcing another
// writer's change); each operation publishes the names afterwards
// or shows its error. A late answer after the model went is dropped.
class NameRecognitionSettingsModel : public ObservableObject {
    Q_OBJECT
public:
    explicit NameRecognitionSettingsModel(QObject* parent = nullptr);

    bool isEnabled() const;
    void setEnabled(bool on);
    bool isEnabledForced() const;

    Published<QStringList> enrolledNames{this};
    Published<bool> onboardingPresented{this, false};
    Published<bool> errorShown{this, false};
    Published<QString> errorTitle{this};
    // What to do about the error; empty: the page's general advice.
    Published<QString> errorSuggestion{this};

    bool hasEnrolledNames() const { return !enrolledNames->isEmpty(); }
    bool enrollmentLimitReached() const;

    void dismissError();
    void refresh();
    void reset();
    void deleteName(const QString& name);
    // Enrols a name (the onboarding sheet); done runs after the answer,
    // whether it succeeded or not.
    void enroll(const QString& name, std::function<void(bool enrolled)> done);

private:
    void finished(const std::optional<NameRecognitionError>& error);
    Subscription _switchChanges;
};

} // namespace Platform
