#pragma once

#include "Controls/NamedColor.h"
#include "Framework/BVPModel.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <optional>

// The live-captions page model. The switches and the font size tell the
// controller; the font family, the two colours and the language are written
// by the model itself.
class BVPSystemTranscriptionViewModel : public BVPModel {
    Q_OBJECT
public:
    // Lists are built (with nothing written), then the stored font, size and
    // colours are taken and the font and colours written back in their
    // stored forms.
    explicit BVPSystemTranscriptionViewModel(QObject* parent = nullptr);

    // Families the font picker never offers: emoji, symbol and braille
    // families and families made for other scripts.
    static const QStringList& fontsToRemove();
    // The installed families without those of fontsToRemove (exact names), in order.
    static QStringList offeredFontFamilies(const QStringList& installed);

    QList<NamedColor> systemTranscriptionTextColors;
    QList<NamedColor> systemTranscriptionBackgroundColors;
    QStringList systemTranscriptionFonts;

    BVField<bool> systemTranscriptionToggle;
    BVField<bool> chatLensTranscriptionToggle;
    BVField<QString> systemTranscriptionTranscriptionViewFontFamily;
    BVField<double> systemTranscriptionTranscriptionViewFontSize;
    BVField<std::optional<QColor>> systemTranscriptionTranscriptionViewFontColor;
    BVField<std::optional<QColor>> systemTranscriptionTranscriptionViewBackgroundColor;
    BVField<QString> selectedLocaleIdentifier;
};
