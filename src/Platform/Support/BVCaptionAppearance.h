#pragma once

#include "Platform/Subscription.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The caption-appearance store: the system-wide caption styles, kept as
// profiles in the preference domain "com.orvelle.mediaaccessibility".
//
//   "Profiles"         identifier → profile dictionary ("Name", attributes,
//                      "<Attribute>Override" flags)
//   "ActiveProfileID"  the identifier captions are drawn with
//
// Colours are {"red", "green", "blue", "alpha"} dictionaries (BVColorCodec);
// opacities reals from 0 to 1; the edge style an integer 0 to 5; the relative
// character size an integer (20 to 60 from the page); each font style 0 to 7
// either a face's PostScript name ("Font<n>") or a system-font kind
// ("Font<n>SystemKind": 0 system, 1 medium, 2 monospaced).
//
// Built-in profiles are ours: always listed, never read from the store nor
// written to it, not editable (writes to them are refused). A stored entry
// that is not a dictionary or whose name is not text is not listed (logged
// once).
// A write that changes something posts captionAppearanceSettingsChanged on
// the system-wide centre and localChangedNotification on the in-process
// centre; a write of the stored value posts nothing. Another process's
// system-wide post also raises the in-process one, for whoever observes
// through observeChanges().
//
// Reads never write: an unusable stored number (not finite, not a number)
// reads as absent and one out of range reads clamped. Main thread only.
class BVCaptionAppearance {
public:
    static constexpr char domain[] = "com.orvelle.mediaaccessibility";
    static constexpr char changedNotification[] =
        "com.orvelle.mediaaccessibility.captionAppearanceSettingsChanged";
    static constexpr char localChangedNotification[] = "com.orvelle.mediaaccessibility.captionAppearanceDidChange";
    static constexpr char profilesKey[] = "Profiles";
    static constexpr char activeProfileKey[] = "ActiveProfileID";
    // The built-in default profile's identifier.
    static constexpr char defaultProfileID[] = "Default";

    enum class Layer { text, background, window };
    enum class Attribute {
        textColor,
        backgroundColor,
        windowColor,
        textOpacity,
        backgroundOpacity,
        windowOpacity,
        edgeStyle,
        relativeCharacterSize,
    };
    static constexpr int fontStyleCount = 8;
    static constexpr int maximumEdgeStyle = 5;

    // A font style's setting: a face, or a system font of a kind.
    struct FontSetting {
        QString postScriptName;            // empty: no face
        std::optional<int> systemFontKind;  // set: the style uses the system font of that kind
        bool operator==(const FontSetting&) const = default;
    };

    // Profiles: the built-in ones and the readable stored ones; none while
    // the stored list is of the wrong type.
    static std::optional<QStringList> profileIDs();
    // Sets a stored list of the wrong type aside under another key (logged),
    // leaving the built-in profiles; otherwise writes nothing.
    static void resetToDefaults();
    static std::optional<QString> activeProfileID();
    static void setActiveProfileID(const QString& profileID);
    static std::optional<QString> profileName(const QString& profileID);
    static void setProfileName(const QString& profileID, const QString& name);
    static bool isProfileEditable(const QString& profileID);
    static bool isBuiltInProfile(const QString& profileID);
    // A new editable profile with the attributes (and name) of from; none
    // when from is no profile or the store refuses the write.
    static std::optional<QString> createProfile(const QString& from);
    static void deleteProfile(const QString& profileID);

    // Attributes.
    static std::optional<QColor> color(const QString& profileID, Layer layer);
    static void setColor(const QString& profileID, Layer layer, const QColor& color);
    static std::optional<double> opacity(const QString& profileID, Layer layer);
    static void setOpacity(const QString& profileID, Layer layer, double opacity);
    static std::optional<int> edgeStyle(const QString& profileID);
    static void setEdgeStyle(const QString& profileID, int style);
    static std::optional<int> relativeCharacterSize(const QString& profileID);
    static void setRelativeCharacterSize(const QString& profileID, int size);
    static FontSetting font(const QString& profileID, int style);
    // An empty name clears the style's face (and its system-font kind).
    static void setFont(const QString& profileID, int style, const QString& postScriptName);
    static void setSystemFont(const QString& profileID, int style, int kind);
    // Video-override flags: true only for a stored boolean true.
    static bool isOverridden(const QString& profileID, Attribute attribute);
    static void setOverridden(const QString& profileID, Attribute attribute, bool on);
    static bool isFontOverridden(const QString& profileID, int style);
    static void setFontOverridden(const QString& profileID, int style, bool on);

    // Rendering queries: the active profile's relative character size as a
    // multiplier (size ÷ 100), and whether captions are shown.
    static double activeRelativeCharacterSizeMultiplier();
    static bool captionsShown() { return true; }

    // Observes the in-process notification (own writes and other processes'
    // system-wide posts).
    static Platform::Subscription observeChanges(std::function<void()> handler);

    // While one lives on this thread, reads take the profiles from one
    // snapshot of the store instead of asking it each time (a re-read of
    // many profiles); a write drops the snapshot.
    class ReadBatch {
    public:
        ReadBatch();
        ~ReadBatch();
        ReadBatch(const ReadBatch&) = delete;
        ReadBatch& operator=(const ReadBatch&) = delete;
    };

    // While one lives on this thread, attribute writes are gathered and
    // written together, in their order, when the outermost one ends: one
    // write of the store, and at most one notification of each kind.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
    };

    // The stored keys of attributes, for tests and the store's own use: an
    // attribute's (or font style's) value, its video-override flag, and a
    // font style's system-font kind.
    static QString attributeKey(Attribute attribute);
    static QString fontKey(int style);
    static QString overrideKey(const QString& key) { return key + QStringLiteral("Override"); }
    static QString systemFontKindKey(int style) { return fontKey(style) + QStringLiteral("SystemKind"); }

    // Tells this process's observers (observeChanges) that the stored
    // profiles changed: after a write made around this object (a sheet's
    // take-back putting a style back).
    static void announceChanges();

private:
    static QVariantMap profiles();
    static QVariantMap profile(const QString& profileID);
    static void changeProfile(const QString& profileID, const std::function<void(QVariantMap&)>& change);
    // Answers whether the store took the write.
    static bool changeProfiles(const std::function<bool(QVariantMap&)>& change);
};
