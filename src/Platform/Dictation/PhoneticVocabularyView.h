#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace Platform::Dictation {

// The phonetic vocabulary view: where a phrase's pronunciation would be
// recorded. No recogniser runs here, so it says recording is not available:
// type-and-record answers the typed phrase, record-only the phrase it was
// given, each with the pronunciations tests script (none otherwise).
// Record-only has nothing to answer until something was recorded: its Done
// stays disabled. Type-and-record's Add (its Done) is the default button:
// Return in the phrase field adds. Cancel answers nothing. It answers once.
class PhoneticVocabularyView : public QWidget {
    Q_OBJECT
public:
    enum class Mode { TypeAndRecord, RecordOnly };
    struct Result {
        QString text;
        QStringList pronunciations;
    };
    using Completion = std::function<void(std::optional<Result>)>;
    // Asked on Done: a text says why the result cannot be taken; the view
    // shows it and stays open. Empty: the result goes to the completion.
    using Check = std::function<QString(const Result&)>;

    PhoneticVocabularyView(QString localeIdentifier, Mode mode, QString text, Completion completion,
                           QWidget* parent = nullptr);

    QString localeIdentifier() const { return _locale; }
    Mode mode() const { return _mode; }
    QLineEdit* phraseField() const { return _field; }
    QPushButton* doneButton() const { return _done; }
    QPushButton* cancelButton() const { return _cancel; }
    void setCheck(Check check) { _check = std::move(check); }
    // What the check answered last; empty while nothing is refused.
    QString refusalText() const;

    // What the next recordings answer, for tests (per installed services).
    static void scriptPronunciations(const QStringList& pronunciations);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void finish(bool done);
    QStringList recording() const;
    void updateDoneButton();

    QString _locale;
    Mode _mode;
    QString _text;
    Completion _completion;
    Check _check;
    QLineEdit* _field = nullptr;
    QLabel* _refusal = nullptr;
    QPushButton* _done = nullptr;
    QPushButton* _cancel = nullptr;
};

} // namespace Platform::Dictation
