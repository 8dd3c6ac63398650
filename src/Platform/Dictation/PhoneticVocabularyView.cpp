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
    _refusal = new QLabel(this);
    _refusal->setObjectName(QStringLiteral("phoneticRefusal"));
    _refusal->setWordWrap(true);
    _refusal->hide();
    layout->addWidget(_refusal);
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

QString PhoneticVocabularyView::refusalText() const { return _refusal->isHidden() ? QString() : _refusal->text(); }

void PhoneticVocabularyView::finish(bool done) {
    if (!_completion) return;
    if (!done) {
        std::exchange(_completion, nullptr)(std::nullopt);
        return;
    }
    const QString text = _mode == Mode::TypeAndRecord ? _field->text() : _text;
    Result result{text, perServices<PhoneticScript>().pronunciations};
    if (const QString refused = _check ? _check(result) : QString(); !refused.isEmpty()) {
        _refusal->setText(refused);
        _refusal->show();
        if (_field) {
            _field->setAccessibleDescription(refused);
            _field->setFocus();
        }
        return;
    }
    std::exchange(_completion, nullptr)(std::move(result));
}

} // namespace Platform::Dictation
