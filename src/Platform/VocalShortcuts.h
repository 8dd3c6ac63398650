#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

// One taught vocal shortcut: its own name (the phrase the user says) and the
// name of what it starts.
struct VocalShortcutRecord {
    std::optional<QString> identifier;
    QString name;
    QString associatedShortcutName;

    bool operator==(const VocalShortcutRecord&) const = default;
};

// The taught vocal shortcuts, kept in the preference store (domain
// "com.orvelle.vocalshortcuts", key "Shortcuts": a list of dictionaries with
// "Identifier", "Name" and "AssociatedShortcutName"). An entry that does not
// decode is logged and skipped when listing, and kept by every write, so
// nothing the store cannot read is lost; a stored value that is no list shows
// no shortcuts and is set aside under a key of its own when one is taught.
class VocalShortcutStore {
public:
    static inline const QString domain = QStringLiteral("com.orvelle.vocalshortcuts");
    static inline const QString key = QStringLiteral("Shortcuts");

    // Every record that decodes, in stored order.
    static std::vector<VocalShortcutRecord> shortcuts();

    // Removes the one stored entry that reads as record (the first of twins),
    // every other entry kept as stored. False when the store refused the write.
    bool deleteShortcut(const VocalShortcutRecord& record);
    // Removes every record that decodes.
    bool deleteAllShortcuts();
    // Appends a record, giving it a fresh identifier when it has none.
    bool addShortcut(VocalShortcutRecord record);
};

// Learns the phrase of a new vocal shortcut. This machine has no phrase
// recogniser: the installed one is simulated (SimulatedVocalShortcutRecognizer),
// unavailable unless a test or a simulation scenario scripts it.
class VocalShortcutRecognizer {
public:
    virtual ~VocalShortcutRecognizer() = default;

    // The recogniser of the installed services.
    static VocalShortcutRecognizer& current();
    // Replaces the recogniser of the installed services (before anything uses it).
    static void install(std::unique_ptr<VocalShortcutRecognizer> recognizer);

    virtual bool isAvailable() const = 0;
    // Asks to learn the phrase of name; done gets whether it was learned, on
    // the main queue. A recogniser that is not there answers false at once.
    virtual void learn(const QString& name, std::function<void(bool learned)> done) = 0;
};

} // namespace Platform
