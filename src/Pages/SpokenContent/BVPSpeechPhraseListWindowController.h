#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <optional>

class QPushButton;
class QTableWidget;
class BVPSpeechPhraseListWindowController;

// Told whether the phrase-list editor saved (OK) or not (Cancel).
class BVPSpeechPhraseListWindowControllerDelegate {
public:
    virtual ~BVPSpeechPhraseListWindowControllerDelegate() = default;
    virtual void windowControllerDidSaveEdits(BVPSpeechPhraseListWindowController* controller, bool saved) = 0;
};

// The classic editor of the announcement phrases: a table of the phrases
// being edited, add and remove, Cancel and OK, shown as a window-modal
// sheet. It edits a copy; OK stores the copy's change, merged into what is
// stored then. The process has one, made on first use.
class BVPSpeechPhraseListWindowController : public QDialog {
    Q_OBJECT
public:
    static BVPSpeechPhraseListWindowController& defaultPhraseListWindowController();
    // Stores the phrases (none removes them) and tells the speech services.
    static void savePhraseArray(const std::optional<QStringList>& phrases);

    BVPSpeechPhraseListWindowController();
    ~BVPSpeechPhraseListWindowController() override;

    // Fills the table with the stored phrases, selects the first and opens
    // over window; nothing when it already shows.
    void showModalWindowWithDelegate(BVPSpeechPhraseListWindowControllerDelegate* delegate, QWidget* window);
    void closeWindow();

    void editPhraseAddButtonSelected(QObject* sender);
    void editPhraseRemoveButtonSelected(QObject* sender);
    void editPhraseCancelButtonSelected(QObject* sender);
    void editPhraseOKButtonSelected(QObject* sender);

    // The phrases being edited (the table's rows).
    QStringList editingPhrases() const;

protected:
    void reject() override;  // Escape and closing: Cancel

private:
    void reloadTable();
    void commitEditing();

    QStringList _editingPhrasesCacheArray;
    QStringList _editingPhrasesBase;  // the phrases as the editor opened with them
    BVPSpeechPhraseListWindowControllerDelegate* _delegate = nullptr;
    QTableWidget* _editPhraseTable = nullptr;
    QPushButton* _editPhraseAddButton = nullptr;
    QPushButton* _editPhraseRemoveButton = nullptr;
    QPushButton* _editPhraseCancelButton = nullptr;
    QPushButton* _editPhraseOKButton = nullptr;
    bool _reloading = false;
};
