#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Imports a vocabulary file (ours or plain text) chosen in an open panel
// and says how it went in an alert (one per installed services).
class BVPVoiceControlVocabularyImportWindowController : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(bool imported, std::optional<QString> error)>;
    static BVPVoiceControlVocabularyImportWindowController& defaultController();

    void showSheetForWindow(QWidget* window, Completion completion);
    void importFile(QWidget* window, const QString& path, Completion completion);
};
