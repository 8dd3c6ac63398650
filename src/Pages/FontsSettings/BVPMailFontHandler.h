#pragma once

#include "Pages/FontsSettings/BVPFontDefaultsHandler.h"

#include <QString>
#include <memory>
#include <optional>

// Mail (sandboxed) keeps two integer sizes, proportional and fixed pitch,
// and its message-list font under "MessageListFont": the property-list bytes
// of {"fontName", "fontStyle", "fontSize"}. It reads as one of the sizes
// only when all three agree.
class BVPMailFontHandler : public BVPFontDefaultsHandler {
    Q_OBJECT
public:
    static std::unique_ptr<BVPMailFontHandler> make();

    static constexpr char messageListFontKey[] = "MessageListFont";
    static constexpr char proportionalSizeKey[] = "OrvelleFontSize";
    static constexpr char fixedPitchSizeKey[] = "OrvelleFixedPitchFontSize";
    static constexpr char processingKey[] = "processingFontSizeCategoryChange";

    // A decoded message-list font.
    struct ListFont {
        QString name;
        QString style;
        double size = 0;
    };
    // None for bytes that are not such a font, or a size that is not a finite number of points.
    static std::optional<ListFont> decodeListFont(const QVariant& stored);
    static QByteArray encodeListFont(const ListFont& font);

    bool shouldHandleDefaultsChange() override;
    FontSizeCategory fontSizeCategoryFromDefaults() override;
    bool writeToDefaults(const FontSizeCategory& category) override;
    // Keeps the present font's face (or the system font's) at size points.
    bool writeMessageListFont(qint64 size);

private:
    BVPMailFontHandler() = default;
};
