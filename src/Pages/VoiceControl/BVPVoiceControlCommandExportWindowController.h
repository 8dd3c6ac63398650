#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

// Exports the custom commands into a commands file the user names (one per
// installed services). The save panel proposes our extension; a name with
// another extension has it replaced, and a file of that name is replaced
// only after the user agrees. The file is written whole or not at all.
class BVPVoiceControlCommandExportWindowController : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(std::optional<QString> error)>;

    static BVPVoiceControlCommandExportWindowController& defaultController();

    // The panel's answer reaches completion (an error, or none when written);
    // nothing at all when there was nothing to export or the user cancelled.
    void showSheetForWindow(QWidget* window, Completion completion);
    // Writes the file for table at path (its extension made ours); the error, or none.
    std::optional<QString> exportCommandEntriesTable(const QVariantMap& table, const QString& path) const;

    // The classic window's buttons: never shown here, they only answer.
    int save(QObject* sender);
    int cancel(QObject* sender);

private:
    void writeAndFinish(const QVariantMap& table, const QString& path);
    Completion _completionHandler;
    QPointer<QWidget> _window;
};
