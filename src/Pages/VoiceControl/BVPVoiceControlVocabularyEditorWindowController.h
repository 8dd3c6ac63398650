#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QVariantMap>
#include <functional>

// The small sheet that types one new vocabulary phrase (one per installed
// services). An entry is a dictionary: "Text", "LocaleIdentifier" and
// "CreationDate" (seconds since 2001-01-01 00:00:00 UTC), all three filled
// when the sheet is saved.
class BVPVoiceControlVocabularyEditorWindowController : public QObject {
    Q_OBJECT
public:
    static inline const QString textKey = QStringLiteral("Text");
    static inline const QString localeIdentifierKey = QStringLiteral("LocaleIdentifier");
    static inline const QString creationDateKey = QStringLiteral("CreationDate");
    using Completion = std::function<void(bool saved, const QVariantMap& entry)>;

    static BVPVoiceControlVocabularyEditorWindowController& defaultController();
    ~BVPVoiceControlVocabularyEditorWindowController() override;

    // Shows the sheet window-modal on window, its field empty.
    void showSheetForWindow(QWidget* window, const QVariantMap& entry, Completion completion);
    void save(QObject* sender);
    void cancel(QObject* sender);
    // Save is enabled while the field holds a character (blanks count).
    void controlTextDidChange();

    QDialog* window() const { return _window; }
    QPushButton* saveButton() const { return _saveButton; }
    QPushButton* cancelButton() const { return _cancelButton; }
    QLineEdit* typedTextField() const { return _typedTextField; }

    // Seconds since 2001-01-01 00:00:00 UTC of now.
    static double referenceDateSecondsNow();

private:
    void buildWindow(QWidget* parent);
    void sheetEnded(int returnCode);

    QPointer<QDialog> _window;
    QPointer<QPushButton> _saveButton;
    QPointer<QPushButton> _cancelButton;
    QPointer<QLineEdit> _typedTextField;
    Completion _completionHandler;
    QVariantMap _mutableEntry;
    bool _shown = false;
};
