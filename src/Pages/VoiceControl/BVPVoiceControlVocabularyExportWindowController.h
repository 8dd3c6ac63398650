#pragma once

#include <QComboBox>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

// Exports the vocabulary of one language or of all: a small window picks
// the language, then a save panel the file (one per installed services).
class BVPVoiceControlVocabularyExportWindowController : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(std::optional<QString> error)>;
    static BVPVoiceControlVocabularyExportWindowController& defaultController();
    ~BVPVoiceControlVocabularyExportWindowController() override;

    void showSheetForWindow(QWidget* window, Completion completion);
    // The export window (while shown) and its language pop-up.
    QDialog* window() const { return _window; }
    QComboBox* languagePopUpButton() const { return _languagePopUp; }
    // The window's buttons: 1000 goes on to the save panel, 1001 ends.
    void save(QObject* sender);
    void cancel(QObject* sender);

private:
    void sheetEnded(int returnCode);
    Completion _completionHandler;
    QPointer<QWidget> _parent;
    QPointer<QDialog> _window;
    QPointer<QComboBox> _languagePopUp;
};
