#pragma once

#include "Vistra/WidgetSupport.h"

#include <QString>

// The live-speech switch's description: one paragraph in the secondary text
// colour with a symbol among its words, drawn in that colour as tall as the
// letters, so the text wraps around the symbol as one text. Assistive
// technology reads the words with the symbol's name in its place.
class LiveSpeechDescriptionLabel : public Vistra::TextLabel {
public:
    LiveSpeechDescriptionLabel(QString before, QString symbol, QString symbolName, QString after);
    // As wide as plain text asks to be (its one line, at most 80 average
    // characters), not the narrow block QLabel proposes for rich text.
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillIn();

    QString _before, _symbol, _after;
};
