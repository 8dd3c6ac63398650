#pragma once

#include "Platform/Observable.h"
#include "Platform/Subscription.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {

// What went wrong, and what the user can do about it.
struct NameRecognitionError {
    QString title;
    QString suggestion;
};

// The error with these strings-table keys; "%@" in the title stands for name.
NameRecognitionError nameRecognitionError(const char* titleKey, const char* suggestionKey,
                                          const QString& name = QString());

// Name recognition listens for names the user enrolled, kept in the
// preference store (domain "com.orvelle.namerecognition", key "Names", a list
// of texts). Nothing recognises names on this machine: the installed service
// is simulated (SimulatedNameRecognitionService).
class NameRecognitionService {
public:
    static inline const QString domain = QStringLiteral("com.orvelle.namerecognition");
    static inline const QString namesKey = QStringLiteral("Names");
    static constexpr int kDefaultEnrollmentLimit = 5;

    virtual ~NameRecognitionService() = default;

    // The service of the installed services.
    static NameRecognitionService& current();
    // Replaces the service of the installed services (before anything uses it).
    static void install(std::unique_ptr<NameRecognitionService> service);

    // The enrolled names, in stored order.
    virtual QStringList names() const = 0;
    virtual int enrollmentLimit() const = 0;

    // Why a name cannot be enrolled now (blank, holding a control character,
    // already enrolled, past the limit); none when it can.
    std::optional<NameRecognitionError> problemEnrolling(const QString& name) const;

    // Each answers once, on the main queue: the names afterwards, or an error.
    using Done = std::function<void(const std::optional<NameRecognitionError>& error)>;
    // A name problemEnrolling refuses fails with that problem.
    virtual void enroll(const QString& name, Done done) = 0;
    virtual void remove(const QString& name, Done done) = 0;
    virtual void reset(Done done) = 0;
    virtual void refresh(Done done) = 0;
};

// The name-recognition settings model the page shows: the switch, the
// enrolled names, the onboarding and error flags, and the operations. It
// reads the names when made and on every change of the stored names (the
// switch each time, announcing another writer's change; another window's or
// program's names too); each operation publishes the names afterwards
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
    Subscription _namesChanges;
};

} // namespace Platform
