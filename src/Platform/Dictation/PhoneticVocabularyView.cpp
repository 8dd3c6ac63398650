/*
 * Builds the phrase view and carries its answer to the completion. Both buttons end in finish,
 * which either hands over a result, hands over nothing on cancel, or shows a refusal and keeps the
 * view open. The pronunciations are state shared by all views of the same services: recording
 * reads them afresh each time, and a new script re-evaluates the Done button of each view still
 * alive.
 */
#include "Platform/Dictation/PhoneticVocabularyView.h"

#include "Platform/Localization.h"
#include "Platform/ServicesBound.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace Platform::Dictation {

namespace {
struct PhoneticScript {
    QStringList pronunciations;
    // QPointer turns null when its view is destroyed, so a view need not take itself off the list.
    QList<QPointer<PhoneticVocabularyView>> views;  // the open ones follow a new script
};
} // namespace

void PhoneticVocabularyView::scriptPronunciations(const QStringList& pronunciations) {
    PhoneticScript& script = perServices<PhoneticScript>();
    script.pronunciations = pronunciations;
    // Entries of destroyed views are null by now and have to go before the loop calls through
    // them. The new pronunciations are stored earlier because updateDoneButton reads them back
    // through recording.
    script.views.removeAll(nullptr);
    for (PhoneticVocabularyView* view : std::as_const(script.views)) view->updateDoneButton();
}

QStringList PhoneticVocabularyView::recording() const { return perServices<PhoneticScript>().pronunciations; }

void PhoneticVocabularyView::updateDoneButton() {
    // Recording only a phrase's pronunciation: nothing recorded, nothing to take.
    _done->setEnabled(_mode == Mode::TypeAndRecord || !recording().isEmpty());
}

PhoneticVocabularyView::PhoneticVocabularyView(QString localeIdentifier, Mode mode, QString text,
                                               Completion completion, QWidget* parent)
    : QWidget(parent), _locale(std::move(localeIdentifier)), _mode(mode), _text(std::move(text)),
      _completion(std::move(completion)) {
    auto* layout = new QVBoxLayout(this);
    // Only this mode creates _field; in record-only it stays null, which finish and users of
    // phraseField have to allow for.
    if (_mode == Mode::TypeAndRecord) {
        auto* label = new QLabel(localized(QStringLiteral("Dictation.phonetic.phrase")), this);
        _field = new QLineEdit(this);
        _field->setAccessibleName(label->text());
        label->setBuddy(_field);
        layout->addWidget(label);
        layout->addWidget(_field);
    } else {
        layout->addWidget(new QLabel(_text, this));
    }
    auto* unavailable = new QLabel(localized(QStringLiteral("Dictation.phonetic.recordingUnavailable")), this);
    unavailable->setWordWrap(true);
    layout->addWidget(unavailable);
    _refusal = new QLabel(this);
    _refusal->setObjectName(QStringLiteral("phoneticRefusal"));
    _refusal->setWordWrap(true);
    _refusal->hide();
    layout->addWidget(_refusal);
    auto* buttons = new QHBoxLayout;
    _cancel = new QPushButton(localized(QStringLiteral("global.button.cancel")), this);
    // Typing a phrase adds it; recording only a pronunciation is done.
    _done = new QPushButton(localized(_mode == Mode::TypeAndRecord ? QStringLiteral("global.button.add")
                                                                   : QStringLiteral("global.button.done")),
                            this);
    _done->setDefault(true);
    // From here a new script reaches this view, and updateDoneButton uses _done, so both steps
    // follow the button's creation.
    perServices<PhoneticScript>().views.append(this);
    updateDoneButton();
    buttons->addStretch();
    buttons->addWidget(_cancel);
    buttons->addWidget(_done);
    layout->addLayout(buttons);
    connect(_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(_done, &QPushButton::clicked, this, [this] { finish(true); });
}

void PhoneticVocabularyView::showEvent(QShowEvent* event) {
    // Default in the dialog it is shown in (made before it was in one), so
    // Return answers Done there and not the first button that takes it.
    _done->setDefault(false);
    _done->setDefault(true);
    QWidget::showEvent(event);
}

// Asks for the explicit hidden flag rather than visibility, so a refusal is reported even while
// the view itself is not on screen.
QString PhoneticVocabularyView::refusalText() const { return _refusal->isHidden() ? QString() : _refusal->text(); }

void PhoneticVocabularyView::finish(bool done) {
    // An empty completion means the answer was already given, or none was passed; later clicks
    // then do nothing.
    if (!_completion) return;
    if (!done) {
        // The member is emptied before the callback runs, so a callback that leads back into
        // finish cannot answer twice. No member is touched after the call.
        std::exchange(_completion, nullptr)(std::nullopt);
        return;
    }
    const QString text = _mode == Mode::TypeAndRecord ? _field->text() : _text;
    Result result{text, recording()};
    if (_mode == Mode::RecordOnly && result.pronunciations.isEmpty()) return;  // Done stays off until a recording
    // Without a check every result is accepted, an empty typed phrase included. A refusal returns
    // with the completion still in place, so the user can correct the phrase and press the button
    // again.
    if (const QString refused = _check ? _check(result) : QString(); !refused.isEmpty()) {
        _refusal->setText(refused);
        _refusal->show();
        if (_field) {
            // The reason also becomes the field's accessible description, so assistive technology
            // can read it when the focus returns there.
            _field->setAccessibleDescription(refused);
            _field->setFocus();
        }
        return;
    }
    std::exchange(_completion, nullptr)(std::move(result));
}

} // namespace Platform::Dictation

#include "moc_PhoneticVocabularyView.cpp"
