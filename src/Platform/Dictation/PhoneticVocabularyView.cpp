#include "Platform/Dictation/PhoneticVocabularyView.h"

#include "Platform/Localization.h"
#include "Platform/ServicesBound.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Platform::Dictation {

namespace {
struct PhoneticScript {
    QStringList pronunciations;
};
} // namespace

void PhoneticVocabularyView::scriptPronunciations(const QStringList& pronunciations) {
    perServices<PhoneticScript>().pronunciations = pronunciations;
}

PhoneticVocabularyView::PhoneticVocabularyView(QString localeIdentifier, Mode mode, QString text,
                                               Completion completion, QWidget* parent)
    : QWidget(parent), _locale(std::move(localeIdentifier)), _mode(mode), _text(std::move(text)),
      _completion(std::move(completion)) {
    auto* layout = new QVBoxLayout(this);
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
    auto* buttons = new QHBoxLayout;
    _cancel = new QPushButton(localized(QStringLiteral("global.button.cancel")), this);
    _done = new QPushButton(localized(QStringLiteral("global.button.done")), this);
    _done->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(_cancel);
    buttons->addWidget(_done);
    layout->addLayout(buttons);
    connect(_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(_done, &QPushButton::clicked, this, [this] { finish(true); });
}

void PhoneticVocabularyView::finish(bool done) {
    Completion completion = std::exchange(_completion, nullptr);
    if (!completion) return;
    if (!done) {
        completion(std::nullopt);
        return;
    }
    const QString text = _mode == Mode::TypeAndRecord ? _field->text() : _text;
    completion(Result{text, perServices<PhoneticScript>().pronunciations});
}

} // namespace Platform::Dictation
