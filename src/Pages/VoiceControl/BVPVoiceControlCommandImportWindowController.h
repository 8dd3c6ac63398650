#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Imports custom commands from a commands file (one per installed
// services): new commands and newer versions of stored ones are merged, in
// two atomic writes (new first), within the maximum of custom commands; a
// file that would pass it imports nothing. Every outcome is an alert on the
// window; the success alert comes only after both writes succeeded.
class BVPVoiceControlCommandImportWindowController : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(bool imported, std::optional<QString> error)>;

    static BVPVoiceControlCommandImportWindowController& defaultController();

    void showSheetForWindow(QWidget* window, Completion completion);
    // The import of the file at path, as the panel's answer runs it.
    void importFile(QWidget* window, const QString& path, Completion completion);

    // The custom commands stored now, and the alert that no more fit.
    static qsizetype storedCustomCommandCount();
    static void showOverflowAlertForWindow(QWidget* window);

    int save(QObject* sender);
    int cancel(QObject* sender);
};
