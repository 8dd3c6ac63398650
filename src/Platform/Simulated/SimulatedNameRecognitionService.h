#pragma once

#include "Platform/NameRecognition.h"

#include <QList>
#include <QVariantList>
#include <functional>

namespace Platform {

// Name recognition on this machine: the names are kept in the preference
// store (an entry that is not text, or is blank, is skipped and kept; a
// stored value that is no list shows no names and is set aside under a key of
// its own by the next change), up to
// a limit, and every operation answers on the main queue after its delay.
// Tests script an operation to fail or to answer late.
class SimulatedNameRecognitionService final : public NameRecognitionService {
public:
    enum class Operation { enroll, remove, reset, refresh };

    // The simulated service of the installed services; stops the process
    // when another one is installed.
    static SimulatedNameRecognitionService& shared();

    QStringList names() const override;
    int enrollmentLimit() const override { return _limit; }
    void setEnrollmentLimit(int limit) { _limit = limit; }

    void enroll(const QString& name, Done done) override;
    void remove(const QString& name, Done done) override;
    void reset(Done done) override;
    void refresh(Done done) override;

    // Makes the next calls of operation fail, or answer after delayMs.
    void scriptFailure(Operation operation, bool fails);
    void scriptDelay(int delayMs) { _delayMs = delayMs; }

private:
    bool fails(Operation operation) const;
    void answer(Done done, std::optional<NameRecognitionError> error) const;
    // Changes the stored list in place (what it does not touch kept as
    // stored); a stored value that is no list is set aside first.
    bool changeStored(const std::function<void(QVariantList& names)>& change) const;

    int _limit = kDefaultEnrollmentLimit;
    int _delayMs = 0;
    QList<Operation> _failing;
};

} // namespace Platform
