/*
 * Reads and edits caption styles held as nested dictionaries in the preference store, next to four
 * built-in styles made in code. Getters go through profile(), which picks the built-in or the
 * stored dictionary, and then check the type and range of the one value they want. Attribute
 * setters go through changeProfile(), which either queues the edit or passes it to
 * changeProfiles() and captionStoreWrite(), where the whole list is updated under one key.
 * Thread-local state joins these paths: a snapshot that serves reads inside a ReadBatch, and a
 * queue that the outermost WriteBatch empties as it ends. Writes and outside changes must drop the
 * snapshot before observers are told, or their handlers would read old values.
 */
#include "Platform/Support/BVCaptionAppearance.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVColorCodec.h"

#include <QDateTime>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The snapshot of the open ReadBatch, if any (main thread).
thread_local int captionStoreBatchDepth = 0;
// Empty means not loaded yet, which differs from a loaded but empty list. The first profiles()
// call inside a batch fills it.
thread_local std::optional<QVariantMap> captionStoreBatchProfiles;
// Profile changes of the open WriteBatch, if any (main thread).
thread_local int captionStoreWriteDepth = 0;
// Each entry edits the whole profile map and answers whether it did anything. Only changeProfile()
// adds here: creating, deleting and activating a profile write at once, even while a batch is
// open.
thread_local std::vector<std::function<bool(QVariantMap&)>> captionStorePendingChanges;

QString captionStoreLayerColorKey(BVCaptionAppearance::Layer layer) {
    switch (layer) {
    case BVCaptionAppearance::Layer::text: return QStringLiteral("TextColor");
    case BVCaptionAppearance::Layer::background: return QStringLiteral("BackgroundColor");
    case BVCaptionAppearance::Layer::window: return QStringLiteral("WindowColor");
    }
    return {};
}

QString captionStoreLayerOpacityKey(BVCaptionAppearance::Layer layer) {
    switch (layer) {
    case BVCaptionAppearance::Layer::text: return QStringLiteral("TextOpacity");
    case BVCaptionAppearance::Layer::background: return QStringLiteral("BackgroundOpacity");
    case BVCaptionAppearance::Layer::window: return QStringLiteral("WindowOpacity");
    }
    return {};
}

QString captionStoreOverrideKey(const QString& attributeKey) { return BVCaptionAppearance::overrideKey(attributeKey); }

// Goes by the stored type, not by convertibility: QVariant would also turn the text "40" or a
// boolean into a number, and those must read as absent.
bool captionStoreIsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// A stored number as a finite real; none for anything else.
std::optional<double> captionStoreNumber(const QVariant& v) {
    if (!captionStoreIsNumber(v)) return std::nullopt;
    const double d = v.toDouble();
    // NaN and infinities have to stop here, because callers round the result with llround(), which
    // has no meaningful answer for them.
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

QVariantMap captionStoreProfile(const QString& name, const QColor& text, double textOpacity, const QColor& background,
                                double backgroundOpacity, int edge, int size, const QString& defaultFace) {
    QVariantMap p;
    p.insert(QStringLiteral("Name"), name);
    p.insert(QStringLiteral("TextColor"), BVColorCodec::encode(text));
    p.insert(QStringLiteral("TextOpacity"), textOpacity);
    p.insert(QStringLiteral("BackgroundColor"), BVColorCodec::encode(background));
    p.insert(QStringLiteral("BackgroundOpacity"), backgroundOpacity);
    p.insert(QStringLiteral("WindowColor"), BVColorCodec::encode(QColor(0, 0, 0)));
    p.insert(QStringLiteral("WindowOpacity"), 0.0);
    p.insert(QStringLiteral("EdgeStyle"), edge);
    p.insert(QStringLiteral("RelativeCharacterSize"), size);
    // Styles 1 and 3 start as kind 2, the other six as kind 0; style 3, for instance, gets
    // "Font3SystemKind" = 2.
    for (int style = 0; style < BVCaptionAppearance::fontStyleCount; ++style)
        p.insert(BVCaptionAppearance::fontKey(style) + QStringLiteral("SystemKind"), style == 1 || style == 3 ? 2 : 0);
    // A face takes the place of style 0's system kind, so the profile never starts with both keys
    // for one style.
    if (!defaultFace.isEmpty()) {
        p.remove(BVCaptionAppearance::fontKey(0) + QStringLiteral("SystemKind"));
        p.insert(BVCaptionAppearance::fontKey(0), defaultFace);
    }
    return p;
}

// The built-in profiles, by identifier.
const QVariantMap& captionStoreBuiltIns() {
    // Made once, on first use, and handed out by reference afterwards. Classic differs from
    // Default in its yellow text, Large Text in size 60 instead of 40, and Outline Text in edge
    // style 4 with a fully transparent background.
    static const QVariantMap builtIns = [] {
        QVariantMap m;
        m.insert(QString::fromLatin1(BVCaptionAppearance::defaultProfileID),
                 captionStoreProfile(QStringLiteral("Default"), Qt::white, 1.0, Qt::black, 1.0, 1, 40, {}));
        m.insert(QStringLiteral("com.orvelle.captions.classic"),
                 captionStoreProfile(QStringLiteral("Classic"), Qt::yellow, 1.0, Qt::black, 1.0, 1, 40, {}));
        m.insert(QStringLiteral("com.orvelle.captions.largeText"),
                 captionStoreProfile(QStringLiteral("Large Text"), Qt::white, 1.0, Qt::black, 1.0, 1, 60, {}));
        m.insert(QStringLiteral("com.orvelle.captions.outlineText"),
                 captionStoreProfile(QStringLiteral("Outline Text"), Qt::white, 1.0, Qt::black, 0.0, 4, 40, {}));
        return m;
    }();
    return builtIns;
}

// Looked up on each call instead of being kept, so the code follows whichever services are
// current.
Platform::PreferenceStore& captionStorePrefs() { return Platform::Services::current().preferences(); }

void captionStorePostLocal() {
    Platform::Services::current().localCenter().post(QString::fromLatin1(BVCaptionAppearance::localChangedNotification));
}

// Writes one key of the domain; posts the in-process notification when it
// changed. Answers whether the store took the write.
bool captionStoreWrite(const QString& key, const std::function<QVariant(const QVariant&)>& change) {
    // Dropped even if the write turns out to change nothing; the next read in an open ReadBatch
    // then loads the list again.
    captionStoreBatchProfiles.reset();
    bool changed = false;
    const bool written = captionStorePrefs().update(
        QString::fromLatin1(BVCaptionAppearance::domain), key,
        [&](const QVariant& current) {
            QVariant next = change(current);
            // Compares values, so a callback refuses an edit by returning what it was given.
            // Storing edge style 1 over an existing 1 leaves this false, and no in-process post
            // follows.
            changed = next != current;
            return next;
        },
        Platform::PreferenceScope::User, QString::fromLatin1(BVCaptionAppearance::changedNotification),
        Platform::PreferenceCenter::SystemWide);
    if (changed) captionStorePostLocal();
    return written;
}

// Raises the in-process notification for other processes' system-wide posts.
struct CaptionStoreRelay {
    explicit CaptionStoreRelay(Platform::Services& services) {
        subscription = services.systemCenter().observe(
            QString::fromLatin1(BVCaptionAppearance::changedNotification), [](const Platform::Notification& n) {
                // This process's own writes were already announced in-process by
                // captionStoreWrite(); relaying them too would call observers twice for one
                // change.
                if (!n.fromOtherProcess) return;
                // Must come before the post, since a handler may read profiles at once while a
                // ReadBatch is open.
                captionStoreBatchProfiles.reset();
                captionStorePostLocal();
            });
    }
    Platform::Subscription subscription;
};

// Stored profiles already reported as unreadable, so each is logged once.
struct CaptionStoreReportedProfiles {
    QSet<QString> ids;
};

// Whether a stored entry can be listed; logs one that cannot, once.
bool captionStoreIsReadableProfile(const QString& profileID, const QVariant& entry) {
    const char* problem = nullptr;
    // A missing name yields an invalid variant, which is not text either, so such an entry is
    // refused. An empty name is still text and passes.
    if (entry.typeId() != QMetaType::QVariantMap) problem = "it is not a dictionary";
    else if (entry.toMap().value(QStringLiteral("Name")).typeId() != QMetaType::QString) problem = "its name is not text";
    if (!problem) return true;
    QSet<QString>& reported = Platform::perServices<CaptionStoreReportedProfiles>().ids;
    if (reported.contains(profileID)) return false;
    reported.insert(profileID);
    BVLOG_ERROR() << "Caption profiles: the stored profile " << profileID << " is skipped: " << problem;
    return false;
}

} // namespace

// Colour and opacity keys come from the same helpers that the Layer methods use, so both ways of
// naming an attribute reach the same stored value. The final return is reached only by a value
// outside the enumeration.
QString BVCaptionAppearance::attributeKey(Attribute attribute) {
    switch (attribute) {
    case Attribute::textColor: return captionStoreLayerColorKey(Layer::text);
    case Attribute::backgroundColor: return captionStoreLayerColorKey(Layer::background);
    case Attribute::windowColor: return captionStoreLayerColorKey(Layer::window);
    case Attribute::textOpacity: return captionStoreLayerOpacityKey(Layer::text);
    case Attribute::backgroundOpacity: return captionStoreLayerOpacityKey(Layer::background);
    case Attribute::windowOpacity: return captionStoreLayerOpacityKey(Layer::window);
    case Attribute::edgeStyle: return QStringLiteral("EdgeStyle");
    case Attribute::relativeCharacterSize: return QStringLiteral("RelativeCharacterSize");
    }
    return {};
}

// Style 3 gives "Font3". The range is not checked here; the font getters and setters test the
// style before they ask for a key.
QString BVCaptionAppearance::fontKey(int style) { return QStringLiteral("Font%1").arg(style); }

// Reads nothing yet: the snapshot is taken by the first profiles() call, so a batch without reads
// costs no access to the store.
BVCaptionAppearance::ReadBatch::ReadBatch() { ++captionStoreBatchDepth; }

BVCaptionAppearance::ReadBatch::~ReadBatch() {
    // Nested batches share one snapshot; only the end of the outermost drops it.
    if (--captionStoreBatchDepth == 0) captionStoreBatchProfiles.reset();
}

// Gives the stored profiles alone, without the built-in ones. A list of the wrong type comes back
// as an empty map, so lookups simply find nothing; profileIDs() is what tells the two cases apart.
QVariantMap BVCaptionAppearance::profiles() {
    if (captionStoreBatchDepth > 0 && captionStoreBatchProfiles) return *captionStoreBatchProfiles;
    const QVariant stored = captionStorePrefs().value(QString::fromLatin1(domain), QString::fromLatin1(profilesKey));
    QVariantMap map = stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
    if (captionStoreBatchDepth > 0) captionStoreBatchProfiles = map;
    return map;
}

// An unknown identifier or an entry that is no dictionary gives an empty map. Getters rely on
// this: their key is then missing and they report the attribute as absent.
QVariantMap BVCaptionAppearance::profile(const QString& profileID) {
    // The built-in profiles are ours: whatever is stored under their names is not read.
    const QVariant p = isBuiltInProfile(profileID) ? captionStoreBuiltIns().value(profileID) : profiles().value(profileID);
    return p.typeId() == QMetaType::QVariantMap ? p.toMap() : QVariantMap();
}

void BVCaptionAppearance::announceChanges() {
    captionStoreBatchProfiles.reset();
    captionStorePostLocal();
}

std::optional<QStringList> BVCaptionAppearance::profileIDs() {
    // Asks the store directly, as profiles() would hide a list of the wrong type behind an empty
    // map.
    const QVariant stored = captionStorePrefs().value(QString::fromLatin1(domain), QString::fromLatin1(profilesKey));
    if (stored.isValid() && stored.typeId() != QMetaType::QVariantMap) return std::nullopt;
    // Built-in identifiers come first, then the user's, each group in the map's key order. With
    // nothing stored, the built-in ones are still listed.
    QStringList ids = captionStoreBuiltIns().keys();
    const QVariantMap map = stored.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (!isBuiltInProfile(it.key()) && captionStoreIsReadableProfile(it.key(), it.value())) ids << it.key();
    return ids;
}

void BVCaptionAppearance::resetToDefaults() {
    const QString d = QString::fromLatin1(domain);
    const QString key = QString::fromLatin1(profilesKey);
    const QVariant stored = captionStorePrefs().value(d, key);
    // Nothing stored, or the user's profiles: the built-in ones list without being written.
    if (!stored.isValid() || stored.typeId() == QMetaType::QVariantMap) return;
    const QString aside =
        key + QStringLiteral(".setAside-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmss"));
    BVLOG_ERROR() << "Caption profiles: the stored profile list is not a dictionary; kept under " << aside
                  << " and the built-in profiles listed";
    if (!captionStorePrefs().setValue(d, aside, stored)) return;  // never removed before it is kept
    // Looks at the value again inside the update: if a proper dictionary has been stored since the
    // first read, it is kept. Otherwise the invalid variant clears the key.
    captionStoreWrite(key, [](const QVariant& current) {
        return current.typeId() == QMetaType::QVariantMap ? current : QVariant();
    });
}

// Empty text counts as no choice. The identifier is not checked against the profiles, so it may
// name one that has been deleted.
std::optional<QString> BVCaptionAppearance::activeProfileID() {
    const QVariant v = captionStorePrefs().value(QString::fromLatin1(domain), QString::fromLatin1(activeProfileKey));
    if (v.typeId() != QMetaType::QString || v.toString().isEmpty()) return std::nullopt;
    return v.toString();
}

void BVCaptionAppearance::setActiveProfileID(const QString& profileID) {
    captionStoreWrite(QString::fromLatin1(activeProfileKey), [&](const QVariant&) { return QVariant(profileID); });
}

std::optional<QString> BVCaptionAppearance::profileName(const QString& profileID) {
    const QVariant name = profile(profileID).value(QStringLiteral("Name"));
    if (name.typeId() != QMetaType::QString) return std::nullopt;
    return name.toString();
}

void BVCaptionAppearance::setProfileName(const QString& profileID, const QString& name) {
    changeProfile(profileID, [=](QVariantMap& p) { p.insert(QStringLiteral("Name"), name); });
}

bool BVCaptionAppearance::isBuiltInProfile(const QString& profileID) { return captionStoreBuiltIns().contains(profileID); }

bool BVCaptionAppearance::isProfileEditable(const QString& profileID) {
    // Asks only for a dictionary, not for a readable name, so it is looser than the test
    // profileIDs() applies.
    return !isBuiltInProfile(profileID) && profiles().value(profileID).typeId() == QMetaType::QVariantMap;
}

std::optional<QString> BVCaptionAppearance::createProfile(const QString& from) {
    if (profile(from).isEmpty()) return std::nullopt;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Needed besides the store's answer: a write can be accepted although nothing was added, when
    // the source has vanished or the stored list is of the wrong type.
    bool made = false;
    const bool written = changeProfiles([&](QVariantMap& all) {
        // Takes the source from the list being updated, not from the earlier check, so the copy
        // matches what is stored at that moment. Edits still queued in a WriteBatch are not part
        // of it.
        const QVariant current = isBuiltInProfile(from) ? captionStoreBuiltIns().value(from) : all.value(from);
        if (current.typeId() != QMetaType::QVariantMap) return false;
        all.insert(id, current);
        made = true;
        return true;
    });
    // Refused (the store cannot save it): there is no new profile.
    if (!made || !written) return std::nullopt;
    return id;
}

void BVCaptionAppearance::deleteProfile(const QString& profileID) {
    if (isBuiltInProfile(profileID)) return;
    // Removing an unknown identifier counts zero entries, so the list is returned unchanged and
    // nothing is announced.
    changeProfiles([&](QVariantMap& all) { return all.remove(profileID) > 0; });
}

bool BVCaptionAppearance::changeProfiles(const std::function<bool(QVariantMap&)>& change) {
    return captionStoreWrite(QString::fromLatin1(profilesKey), [&](const QVariant& current) {
        // A list of another type is not ours to change (resetToDefaults keeps it aside).
        if (current.isValid() && current.typeId() != QMetaType::QVariantMap) return current;
        // With nothing stored this is an empty map, which lets the first user profile be added
        // without preparing the key.
        QVariantMap all = current.toMap();
        if (!change(all)) return current;
        // The last user profile gone: nothing is left stored.
        return all.isEmpty() ? QVariant() : QVariant(all);
    });
}

void BVCaptionAppearance::changeProfile(const QString& profileID, const std::function<void(QVariantMap&)>& change) {
    if (isBuiltInProfile(profileID)) return;  // built-in profiles are not edited
    // Captures by value because a queued edit runs after this call has returned, when the caller's
    // strings may be gone. The setters' own lambdas copy their arguments for the same reason.
    std::function<bool(QVariantMap&)> apply = [profileID, change](QVariantMap& all) {
        const QVariant current = all.value(profileID);
        // An edit never creates a profile: if the identifier is unknown, or its profile was
        // deleted while the edit waited, nothing happens.
        if (current.typeId() != QMetaType::QVariantMap) return false;
        QVariantMap p = current.toMap();
        change(p);
        all.insert(profileID, p);
        return true;
    };
    // Getters do not look at the queue, so until the outermost batch ends they still give the
    // stored values.
    if (captionStoreWriteDepth > 0) {
        captionStoreBatchProfiles.reset();
        captionStorePendingChanges.push_back(std::move(apply));
        return;
    }
    changeProfiles(apply);
}

BVCaptionAppearance::WriteBatch::WriteBatch() { ++captionStoreWriteDepth; }

BVCaptionAppearance::WriteBatch::~WriteBatch() {
    if (--captionStoreWriteDepth > 0) return;
    // Empties the shared queue before the write. Observers called during it may open a batch of
    // their own, which must not find these edits again.
    std::vector<std::function<bool(QVariantMap&)>> changes = std::exchange(captionStorePendingChanges, {});
    if (changes.empty()) return;
    changeProfiles([&changes](QVariantMap& all) {
        bool any = false;
        // The call has to stand before the "or": the other way round, the first edit that
        // succeeded would cause the later ones to be skipped.
        for (const auto& change : changes) any = change(all) || any;
        return any;
    });
}

std::optional<QColor> BVCaptionAppearance::color(const QString& profileID, Layer layer) {
    const QString key = captionStoreLayerColorKey(layer);
    const QVariant v = profile(profileID).value(key);
    if (v.typeId() != QMetaType::QVariantMap) return std::nullopt;
    return BVColorCodec::decode(v.toMap(), QStringLiteral("caption profile %1 %2").arg(profileID, key));
}

void BVCaptionAppearance::setColor(const QString& profileID, Layer layer, const QColor& color) {
    changeProfile(profileID, [=](QVariantMap& p) {
        // An invalid colour is passed to the codec as no colour, instead of whatever components it
        // happens to hold.
        p.insert(captionStoreLayerColorKey(layer), BVColorCodec::encode(color.isValid() ? std::optional(color) : std::nullopt));
    });
}

std::optional<double> BVCaptionAppearance::opacity(const QString& profileID, Layer layer) {
    const std::optional<double> d = captionStoreNumber(profile(profileID).value(captionStoreLayerOpacityKey(layer)));
    if (!d) return std::nullopt;
    // A stored 1.5 reads as 1 and a stored -0.2 as 0; the stored value itself stays as it is.
    return std::clamp(*d, 0.0, 1.0);
}

void BVCaptionAppearance::setOpacity(const QString& profileID, Layer layer, double opacity) {
    // NaN cannot be clamped into a range, and infinities are not taken to mean 0 or 1, so the old
    // opacity is kept.
    if (!std::isfinite(opacity)) return;
    changeProfile(profileID,
                  [=](QVariantMap& p) { p.insert(captionStoreLayerOpacityKey(layer), std::clamp(opacity, 0.0, 1.0)); });
}

std::optional<int> BVCaptionAppearance::edgeStyle(const QString& profileID) {
    const std::optional<double> d = captionStoreNumber(profile(profileID).value(attributeKey(Attribute::edgeStyle)));
    if (!d) return std::nullopt;
    // Rounds first, then clamps: 2.5 becomes 3, 7.2 becomes 7 and then 5, and -1 becomes 0. The
    // bounds are long long to match what llround() returns.
    return int(std::clamp(std::llround(*d), 0LL, (long long)maximumEdgeStyle));
}

void BVCaptionAppearance::setEdgeStyle(const QString& profileID, int style) {
    changeProfile(profileID, [=](QVariantMap& p) {
        p.insert(attributeKey(Attribute::edgeStyle), std::clamp(style, 0, maximumEdgeStyle));
    });
}

std::optional<int> BVCaptionAppearance::relativeCharacterSize(const QString& profileID) {
    const std::optional<double> d =
        captionStoreNumber(profile(profileID).value(attributeKey(Attribute::relativeCharacterSize)));
    if (!d) return std::nullopt;
    // The lower bound of 1 keeps captions from shrinking to nothing: the multiplier derived from
    // this size stays between 0.01 and 10.
    return int(std::clamp(std::llround(*d), 1LL, 1000LL));
}

void BVCaptionAppearance::setRelativeCharacterSize(const QString& profileID, int size) {
    changeProfile(profileID, [=](QVariantMap& p) {
        p.insert(attributeKey(Attribute::relativeCharacterSize), std::clamp(size, 1, 1000));
    });
}

BVCaptionAppearance::FontSetting BVCaptionAppearance::font(const QString& profileID, int style) {
    FontSetting out;
    // A style outside 0 to 7 gives a setting with neither face nor kind, the same as a style with
    // nothing stored.
    if (style < 0 || style >= fontStyleCount) return out;
    const QVariantMap p = profile(profileID);
    const QString key = fontKey(style);
    if (const std::optional<double> kind = captionStoreNumber(p.value(key + QStringLiteral("SystemKind"))))
        out.systemFontKind = int(std::clamp(std::llround(*kind), 0LL, 2LL));
    // Read independently of the kind, so a profile that holds both keys reports both. The setters
    // below remove one key when they write the other.
    const QVariant face = p.value(key);
    if (face.typeId() == QMetaType::QString) out.postScriptName = face.toString();
    return out;
}

void BVCaptionAppearance::setFont(const QString& profileID, int style, const QString& postScriptName) {
    if (style < 0 || style >= fontStyleCount) return;
    changeProfile(profileID, [=](QVariantMap& p) {
        const QString key = fontKey(style);
        // Goes in either case: left behind, the old kind would be reported next to the new face,
        // or after the style was cleared.
        p.remove(key + QStringLiteral("SystemKind"));
        if (postScriptName.isEmpty()) p.remove(key);
        else p.insert(key, postScriptName);
    });
}

void BVCaptionAppearance::setSystemFont(const QString& profileID, int style, int kind) {
    if (style < 0 || style >= fontStyleCount) return;
    changeProfile(profileID, [=](QVariantMap& p) {
        const QString key = fontKey(style);
        // The counterpart of setFont(): the face has to go before the kind can stand alone. A kind
        // of 5 is stored as 2.
        p.remove(key);
        p.insert(key + QStringLiteral("SystemKind"), std::clamp(kind, 0, 2));
    });
}

bool BVCaptionAppearance::isOverridden(const QString& profileID, Attribute attribute) {
    const QVariant v = profile(profileID).value(captionStoreOverrideKey(attributeKey(attribute)));
    // The type test comes first because toBool() would also accept a stored 1 or the text "true".
    return v.typeId() == QMetaType::Bool && v.toBool();
}

void BVCaptionAppearance::setOverridden(const QString& profileID, Attribute attribute, bool on) {
    // Switching a flag off stores false and keeps the key, for example "TextColorOverride";
    // reading treats that like a missing key.
    changeProfile(profileID, [=](QVariantMap& p) { p.insert(captionStoreOverrideKey(attributeKey(attribute)), on); });
}

bool BVCaptionAppearance::isFontOverridden(const QString& profileID, int style) {
    // Without this check a style of 9 would look up "Font9Override", a key that belongs to no font
    // style.
    if (style < 0 || style >= fontStyleCount) return false;
    const QVariant v = profile(profileID).value(captionStoreOverrideKey(fontKey(style)));
    return v.typeId() == QMetaType::Bool && v.toBool();
}

void BVCaptionAppearance::setFontOverridden(const QString& profileID, int style, bool on) {
    // Returns before changeProfile(), so a bad style neither reaches the store nor joins an open
    // WriteBatch.
    if (style < 0 || style >= fontStyleCount) return;
    changeProfile(profileID, [=](QVariantMap& p) { p.insert(captionStoreOverrideKey(fontKey(style)), on); });
}

double BVCaptionAppearance::activeRelativeCharacterSizeMultiplier() {
    const QString id = activeProfileID().value_or(QString::fromLatin1(defaultProfileID));
    // Falls back to 40 when the active profile is gone or has no usable size, giving 0.4; Large
    // Text, with 60, gives 0.6. Dividing by 100.0 keeps the fraction that integer division would
    // lose.
    return relativeCharacterSize(id).value_or(40) / 100.0;
}

Platform::Subscription BVCaptionAppearance::observeChanges(std::function<void()> handler) {
    // Called for its effect: it brings the relay into being before the handler is registered.
    // Without it, changes made by other processes would not reach in-process observers.
    Platform::perServices<CaptionStoreRelay>();
    return Platform::Services::current().localCenter().observe(
        QString::fromLatin1(localChangedNotification), [handler = std::move(handler)](const Platform::Notification&) {
            // Calling an empty std::function throws, so a missing handler is passed over.
            if (handler) handler();
        });
}
