#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Support/BVCaptionAppearance.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// Caption text sizes; the store keeps them as relative character sizes
// 20, 30, 40, 50 and 60.
enum class BVPCaptioningTextSize { extraSmall = 0, small = 1, medium = 2, large = 3, extraLarge = 4 };

// None for a raw value outside 0 to 4.
std::optional<BVPCaptioningTextSize> BVPCaptioningTextSizeFromRaw(int raw);
// raw × 10 + 20; a raw value outside 0 to 4 gives 40.
int BVPCaptioningTextSizeToRelativeSize(int raw);
// 20, 30, 50 and 60 give their sizes; everything else is medium.
BVPCaptioningTextSize BVPCaptioningTextSizeFromRelativeSize(int relativeSize);

// Caption faces: the regular face a family opens with → the face the store
// keeps for captions, and back (later rows win).
const QHash<QString, QString>& captionFaceByPostScriptName();
const QHash<QString, QString>& postScriptNameByCaptionFace();

class BVPCaptioningProfileListEntry;

// The captions page controller, as the entries see it.
class BVPCaptioningProfileDelegate {
public:
    virtual ~BVPCaptioningProfileDelegate() = default;
    virtual void updatedProfile(BVPCaptioningProfileListEntry* entry) = 0;
};

// One caption-style profile of the store as the page edits it. Every change
// of a field other than profileID and editable tells the delegate
// (updatedProfile), which writes the fields changed back to the store.
class BVPCaptioningProfileListEntry : public BVPModelOf<BVPCaptioningProfileDelegate> {
    Q_OBJECT
public:
    explicit BVPCaptioningProfileListEntry(QObject* parent = nullptr);

    // A new entry loaded from the store (no delegate yet).
    static std::shared_ptr<BVPCaptioningProfileListEntry> createWithProfileID(const QString& profileID);
    // A new entry with every field of this one and, last, its delegate: the
    // copy tells nobody while its fields are set.
    std::shared_ptr<BVPCaptioningProfileListEntry> copy() const;

    void loadFromPrefs();
    void saveToPrefs();
    // Writes the fields changed since they were last written (what the
    // delegate does when told): another writer's change to the rest of the
    // profile stays.
    void saveUnsavedFieldsToPrefs();
    // The stored keys of each field (inside the profile's dictionary), in
    // the order of the fields.
    static std::vector<QStringList> fieldKeys();

    // The font field of a style (none outside 0 to 7) and its override flag.
    std::optional<QString> _fontNameForStyle(int style) const;
    bool _overrideForFontStyle(int style) const;
    // The face stored for a family name: the family's regular face, through
    // the caption-face table; empty when the family is not installed.
    QString _createFontForStyle(int style) const;

    // The three system-font texts and the store's kinds they stand for.
    static QString systemFontText();
    static QString systemMonoFontText();
    static QString systemMediumFontText();

    Platform::Published<QString> profileID{this, QString()};
    Platform::Published<bool> editable{this, false};
    BVField<QString> name;
    BVField<QColor> textColorVistra;
    BVField<bool> textColorOverride;
    BVField<BVPCaptioningTextSize> textSize;
    BVField<bool> textSizeOverride;
    BVField<float> textOpacity;
    BVField<bool> textOpacityOverride;
    BVField<int> edgeStyle;
    BVField<bool> edgeStyleOverride;
    BVField<QColor> backgroundColorVistra;
    BVField<bool> backgroundColorOverride;
    BVField<float> backgroundOpacity;
    BVField<bool> backgroundOpacityOverride;
    BVField<QColor> windowColorVistra;
    BVField<bool> windowColorOverride;
    BVField<float> windowOpacity;
    BVField<bool> windowOpacityOverride;
    BVField<QString> defaultFont;
    BVField<bool> defaultFontOverride;
    BVField<QString> monospaceSerifFont;
    BVField<bool> monospaceSerifFontOverride;
    BVField<QString> proportionalSerifFont;
    BVField<bool> proportionalSerifFontOverride;
    BVField<QString> monospaceFont;
    BVField<bool> monospaceFontOverride;
    BVField<QString> proportionalFont;
    BVField<bool> proportionalFontOverride;
    BVField<QString> casualFont;
    BVField<bool> casualFontOverride;
    BVField<QString> cursiveFont;
    BVField<bool> cursiveFontOverride;
    BVField<QString> smallCapitalFont;
    BVField<bool> smallCapitalFontOverride;

    // The same colours for classic code.
    QColor textColor() const { return textColorVistra.get(); }
    void setTextColor(const QColor& color) { textColorVistra = color; }
    QColor backgroundColor() const { return backgroundColorVistra.get(); }
    void setBackgroundColor(const QColor& color) { backgroundColorVistra = color; }
    QColor windowColor() const { return windowColorVistra.get(); }
    void setWindowColor(const QColor& color) { windowColorVistra = color; }

    BVField<QString>& fontField(int style);
    BVField<bool>& fontOverrideField(int style);

    // Tells the delegate the entry changed (updatedProfile), as setting a
    // field does, unless the entry is being updated programmatically.
    void tellUpdated();

private:
    void fieldChanged(const void* field);
    QString loadedFontName(int style) const;
    // Every field but profileID and editable, in their order.
    std::vector<const void*> fieldAddresses() const;
    void saveFields(const QSet<int>* only);

    QSet<int> _unsavedFields;

    // What each font style held in the store when loaded, and the text its
    // field showed for it: while the field still shows that text, a save
    // keeps the stored setting (a face this machine lacks is not cleared).
    struct LoadedFont {
        bool valid = false;
        BVCaptionAppearance::FontSetting setting;
        QString text;
        QString shown;  // the field after loading (a missing serif face shows its stand-in)
    };
    std::array<LoadedFont, BVCaptionAppearance::fontStyleCount> _loadedFonts;
};
