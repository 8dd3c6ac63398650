/*
 * Holds one caption profile as observable fields, fills them from the store by profileID, and
 * writes back either all of them or just the edited ones. An edit passes through fieldChanged,
 * which records the field's position in fieldAddresses and then tells the delegate, whose part is
 * to call saveUnsavedFieldsToPrefs. Changes made inside updateProgrammatically, such as a load,
 * are neither recorded nor told. Font fields show family names or system-font texts while the
 * store keeps faces or system kinds, so _loadedFonts remembers what was read and lets a save put
 * back a setting that was not changed.
 */
#include "Pages/Captions/BVPCaptioningProfileListEntry.h"

#include "Framework/BVPUtilities.h"
#include "Platform/FontFaces.h"

#include <algorithm>
#include <utility>
#include <vector>

using Caption = BVCaptionAppearance;

// The range check has to come before the cast, which would turn 5 into a value without an
// enumerator.
std::optional<BVPCaptioningTextSize> BVPCaptioningTextSizeFromRaw(int raw) {
    if (raw < 0 || raw > 4) return std::nullopt;
    return static_cast<BVPCaptioningTextSize>(raw);
}

// The fallback 40 is the size of medium (2 × 10 + 20), the same choice the reverse conversion
// makes for a size it does not know.
int BVPCaptioningTextSizeToRelativeSize(int raw) {
    if (raw < 0 || raw > 4) return 40;
    return raw * 10 + 20;
}

// Exact matches only, no rounding to the nearest size: 55 reads as medium, not large, and saving
// the text size after that writes 40.
BVPCaptioningTextSize BVPCaptioningTextSizeFromRelativeSize(int relativeSize) {
    switch (relativeSize) {
    case 20: return BVPCaptioningTextSize::extraSmall;
    case 30: return BVPCaptioningTextSize::small;
    case 50: return BVPCaptioningTextSize::large;
    case 60: return BVPCaptioningTextSize::extraLarge;
    default: return BVPCaptioningTextSize::medium;
    }
}

namespace {

using CaptionFaceRows = std::vector<std::pair<QString, QString>>;

// Each row pairs a regular face with its caption face, and both lookup tables are built from these
// rows. Row order matters: IowanOldStyle-Bold stands in two rows, and the later one decides which
// regular face it leads back to.
const CaptionFaceRows& captionEntryFaceRows() {
    static const CaptionFaceRows rows = {
        {QStringLiteral("Copperplate"), QStringLiteral("Copperplate-Bold")},
        {QStringLiteral("Courier"), QStringLiteral("Courier-Bold")},
        {QStringLiteral("Futura-Medium"), QStringLiteral("Futura-Medium")},
        {QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")},
        {QStringLiteral("IowanOldStyle"), QStringLiteral("IowanOldStyle-Bold")},
        {QStringLiteral("IowanOldStyle-Regular"), QStringLiteral("IowanOldStyle-Bold")},
        {QStringLiteral("Trelmo-Regular"), QStringLiteral("Trelmo-Bold")},
        {QStringLiteral("SavoyeLetPlain"), QStringLiteral(".SavoyeLetPlainCC")},
        {QStringLiteral("TrebuchetMS"), QStringLiteral("TrebuchetMS-Bold")},
    };
    return rows;
}

} // namespace

// Built on the first call and kept for the life of the program. A face without a row is absent, so
// a lookup needs its own fallback, as in _createFontForStyle.
const QHash<QString, QString>& captionFaceByPostScriptName() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const auto& [regular, caption] : captionEntryFaceRows()) t.insert(regular, caption);
        return t;
    }();
    return table;
}

const QHash<QString, QString>& postScriptNameByCaptionFace() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        // QHash::insert replaces the value of a key already there, so IowanOldStyle-Bold leads
        // back to IowanOldStyle-Regular and not to IowanOldStyle.
        for (const auto& [regular, caption] : captionEntryFaceRows()) t.insert(caption, regular);  // later rows win
        return t;
    }();
    return table;
}

// The macro gives each field a callback that passes the field's own address to fieldChanged, which
// is how an edit is traced to its position. The initial values hold only until loadFromPrefs runs:
// text size starts as small here, while a profile without a stored size loads as medium.
BVPCaptioningProfileListEntry::BVPCaptioningProfileListEntry(QObject* parent)
    : BVPModelOf(parent),
#define CAPTION_ENTRY_FIELD(field, initial) field{this, initial, [this](const auto&) { fieldChanged(&field); }}
      CAPTION_ENTRY_FIELD(name, QString()),
      CAPTION_ENTRY_FIELD(textColorVistra, QColor(Qt::white)),
      CAPTION_ENTRY_FIELD(textColorOverride, false),
      CAPTION_ENTRY_FIELD(textSize, BVPCaptioningTextSize::small),
      CAPTION_ENTRY_FIELD(textSizeOverride, false),
      CAPTION_ENTRY_FIELD(textOpacity, 0.0f),
      CAPTION_ENTRY_FIELD(textOpacityOverride, false),
      CAPTION_ENTRY_FIELD(edgeStyle, 0),
      CAPTION_ENTRY_FIELD(edgeStyleOverride, false),
      CAPTION_ENTRY_FIELD(backgroundColorVistra, QColor(Qt::white)),
      CAPTION_ENTRY_FIELD(backgroundColorOverride, false),
      CAPTION_ENTRY_FIELD(backgroundOpacity, 0.0f),
      CAPTION_ENTRY_FIELD(backgroundOpacityOverride, false),
      CAPTION_ENTRY_FIELD(windowColorVistra, QColor(Qt::white)),
      CAPTION_ENTRY_FIELD(windowColorOverride, false),
      CAPTION_ENTRY_FIELD(windowOpacity, 0.0f),
      CAPTION_ENTRY_FIELD(windowOpacityOverride, false),
      CAPTION_ENTRY_FIELD(defaultFont, QString()),
      CAPTION_ENTRY_FIELD(defaultFontOverride, false),
      CAPTION_ENTRY_FIELD(monospaceSerifFont, QString()),
      CAPTION_ENTRY_FIELD(monospaceSerifFontOverride, false),
      CAPTION_ENTRY_FIELD(proportionalSerifFont, QString()),
      CAPTION_ENTRY_FIELD(proportionalSerifFontOverride, false),
      CAPTION_ENTRY_FIELD(monospaceFont, QString()),
      CAPTION_ENTRY_FIELD(monospaceFontOverride, false),
      CAPTION_ENTRY_FIELD(proportionalFont, QString()),
      CAPTION_ENTRY_FIELD(proportionalFontOverride, false),
      CAPTION_ENTRY_FIELD(casualFont, QString()),
      CAPTION_ENTRY_FIELD(casualFontOverride, false),
      CAPTION_ENTRY_FIELD(cursiveFont, QString()),
      CAPTION_ENTRY_FIELD(cursiveFontOverride, false),
      CAPTION_ENTRY_FIELD(smallCapitalFont, QString()),
      CAPTION_ENTRY_FIELD(smallCapitalFontOverride, false)
#undef CAPTION_ENTRY_FIELD
{
}

void BVPCaptioningProfileListEntry::fieldChanged(const void* field) {
    // A load sets nearly every field; without this return each of them would count as an edit and
    // be written back.
    if (updatingProgrammatically()) return;
    const std::vector<const void*> fields = fieldAddresses();
    const auto at = std::find(fields.begin(), fields.end(), field);
    if (at != fields.end()) {
        // Recorded before the delegate is told, because the delegate may save during that call and
        // would otherwise miss this field. Positions count from name at 0: textColorOverride is 2,
        // and the font of style s is 17 + 2s with its flag right after, so style 3 has 23 and 24.
        _unsavedFields.insert(int(at - fields.begin()));
    }
    tellUpdated();
}

// Keeps the same order as fieldAddresses, one list of keys for each field there; a field added to
// one has to be added to the other at the same place.
std::vector<QStringList> BVPCaptioningProfileListEntry::fieldKeys() {
    using Attribute = Caption::Attribute;
    const auto value = [](Attribute a) { return QStringList{Caption::attributeKey(a)}; };
    const auto flag = [](Attribute a) { return QStringList{Caption::overrideKey(Caption::attributeKey(a))}; };
    std::vector<QStringList> keys{{QStringLiteral("Name")},
                                  value(Attribute::textColor),
                                  flag(Attribute::textColor),
                                  value(Attribute::relativeCharacterSize),
                                  flag(Attribute::relativeCharacterSize),
                                  value(Attribute::textOpacity),
                                  flag(Attribute::textOpacity),
                                  value(Attribute::edgeStyle),
                                  flag(Attribute::edgeStyle),
                                  value(Attribute::backgroundColor),
                                  flag(Attribute::backgroundColor),
                                  value(Attribute::backgroundOpacity),
                                  flag(Attribute::backgroundOpacity),
                                  value(Attribute::windowColor),
                                  flag(Attribute::windowColor),
                                  value(Attribute::windowOpacity),
                                  flag(Attribute::windowOpacity)};
    for (int style = 0; style < Caption::fontStyleCount; ++style) {
        // A font setting is either a face name or a system font kind, each under its own key, so
        // putting the field back takes both.
        keys.push_back({Caption::fontKey(style), Caption::systemFontKindKey(style)});
        keys.push_back({Caption::overrideKey(Caption::fontKey(style))});
    }
    return keys;
}

// The position in this list is a field's identity in _unsavedFields and saveFields. Addresses
// differ from entry to entry but positions do not, so the order has to be the same on every call.
std::vector<const void*> BVPCaptioningProfileListEntry::fieldAddresses() const {
    std::vector<const void*> fields{&name,
                                    &textColorVistra,
                                    &textColorOverride,
                                    &textSize,
                                    &textSizeOverride,
                                    &textOpacity,
                                    &textOpacityOverride,
                                    &edgeStyle,
                                    &edgeStyleOverride,
                                    &backgroundColorVistra,
                                    &backgroundColorOverride,
                                    &backgroundOpacity,
                                    &backgroundOpacityOverride,
                                    &windowColorVistra,
                                    &windowColorOverride,
                                    &windowOpacity,
                                    &windowOpacityOverride};
    // fontField and fontOverrideField are not const. Only addresses are taken through the cast, so
    // nothing in the entry changes.
    auto* self = const_cast<BVPCaptioningProfileListEntry*>(this);
    for (int style = 0; style < Caption::fontStyleCount; ++style) {
        fields.push_back(&self->fontField(style));
        fields.push_back(&self->fontOverrideField(style));
    }
    return fields;
}

void BVPCaptioningProfileListEntry::tellUpdated() {
    // Checked again because this method is public and can be called without fieldChanged. Such a
    // direct call records no field, so a delegate that saves the unsaved fields writes only those
    // recorded earlier.
    if (updatingProgrammatically()) return;
    if (Delegate* d = delegate()) d->updatedProfile(this);
}

// These texts are themselves values of the font fields: loadedFontName puts them there, and
// saveFields recognises a system font by comparing with them. Both sides have to use the same
// functions, or a system font would be taken for a family name.
QString BVPCaptioningProfileListEntry::systemFontText() { return BVPLOCSTR("profile.fontFamily.systemFont"); }
QString BVPCaptioningProfileListEntry::systemMonoFontText() { return BVPLOCSTR("profile.fontFamily.systemMonoFont"); }
QString BVPCaptioningProfileListEntry::systemMediumFontText() {
    return BVPLOCSTR("profile.fontFamily.systemMediumFont");
}

// The array order is the store's style numbering. The clamp keeps the index inside the array, so a
// wrong style reaches an end field instead of failing: -1 gives defaultFont and 9 gives
// smallCapitalFont.
BVField<QString>& BVPCaptioningProfileListEntry::fontField(int style) {
    BVField<QString>* fields[] = {&defaultFont,      &monospaceSerifFont, &proportionalSerifFont, &monospaceFont,
                                  &proportionalFont, &casualFont,         &cursiveFont,           &smallCapitalFont};
    return *fields[std::clamp(style, 0, 7)];
}

// Has to list the flags in the same order as fontField, since one style number picks both a font
// and its flag.
BVField<bool>& BVPCaptioningProfileListEntry::fontOverrideField(int style) {
    BVField<bool>* fields[] = {&defaultFontOverride,      &monospaceSerifFontOverride, &proportionalSerifFontOverride,
                               &monospaceFontOverride,    &proportionalFontOverride,   &casualFontOverride,
                               &cursiveFontOverride,      &smallCapitalFontOverride};
    return *fields[std::clamp(style, 0, 7)];
}

std::optional<QString> BVPCaptioningProfileListEntry::_fontNameForStyle(int style) const {
    // Tested before fontField is called, whose clamp would otherwise answer for a style that does
    // not exist with the font of another.
    if (style < 0 || style >= Caption::fontStyleCount) return std::nullopt;
    return const_cast<BVPCaptioningProfileListEntry*>(this)->fontField(style).get();
}

bool BVPCaptioningProfileListEntry::_overrideForFontStyle(int style) const {
    // A style out of range reads the same as one whose flag is off.
    if (style < 0 || style >= Caption::fontStyleCount) return false;
    return const_cast<BVPCaptioningProfileListEntry*>(this)->fontOverrideField(style).get();
}

// Goes from family to regular face to caption face. If the regular face is Helvetica the result is
// Helvetica-Bold; a regular face without a row in the table is returned as it is. A style out of
// range counts as an empty family and gives an empty name.
QString BVPCaptioningProfileListEntry::_createFontForStyle(int style) const {
    const QString family = _fontNameForStyle(style).value_or(QString());
    if (family.isEmpty()) return {};
    const QString regular = Platform::fontFaces().regularPostScriptName(family);
    if (regular.isEmpty()) return {};
    return captionFaceByPostScriptName().value(regular, regular);
}

std::shared_ptr<BVPCaptioningProfileListEntry> BVPCaptioningProfileListEntry::createWithProfileID(
    const QString& profileID) {
    auto entry = std::make_shared<BVPCaptioningProfileListEntry>();
    entry->profileID = profileID;
    // Every read in loadFromPrefs goes by profileID, so the identifier has to be set first.
    entry->loadFromPrefs();
    return entry;
}

// Copies the values in memory, not those in the store, so edits not yet saved are carried over
// too.
std::shared_ptr<BVPCaptioningProfileListEntry> BVPCaptioningProfileListEntry::copy() const {
    auto out = std::make_shared<BVPCaptioningProfileListEntry>();
    out->profileID = profileID.get();
    out->editable = editable.get();
    out->name = name.get();
    out->textColorVistra = textColorVistra.get();
    out->textColorOverride = textColorOverride.get();
    out->textSize = textSize.get();
    out->textSizeOverride = textSizeOverride.get();
    out->textOpacity = textOpacity.get();
    out->textOpacityOverride = textOpacityOverride.get();
    out->edgeStyle = edgeStyle.get();
    out->edgeStyleOverride = edgeStyleOverride.get();
    out->backgroundColorVistra = backgroundColorVistra.get();
    out->backgroundColorOverride = backgroundColorOverride.get();
    out->backgroundOpacity = backgroundOpacity.get();
    out->backgroundOpacityOverride = backgroundOpacityOverride.get();
    out->windowColorVistra = windowColorVistra.get();
    out->windowColorOverride = windowColorOverride.get();
    out->windowOpacity = windowOpacity.get();
    out->windowOpacityOverride = windowOpacityOverride.get();
    auto* self = const_cast<BVPCaptioningProfileListEntry*>(this);
    for (int style = 0; style < Caption::fontStyleCount; ++style) {
        out->fontField(style) = self->fontField(style).get();
        out->fontOverrideField(style) = self->fontOverrideField(style).get();
    }
    // Without this the copy could not tell an unchanged font, and a full save of it would convert
    // every family name to a face again.
    out->_loadedFonts = _loadedFonts;
    // The assignments above were not a programmatic update, so they ran the copy's fieldChanged
    // and left marks; a fresh copy has no edits of its own.
    out->_unsavedFields.clear();
    out->BVPModel::setDelegate(delegateObject());
    return out;
}

// Turns the loaded setting into the text its field shows, so _loadedFonts[style].setting has to be
// filled before the call. A system kind takes precedence over a face name, and any kind other than
// 1 or 2 shows the plain system font text. The style is not checked here and has to be a valid
// index.
QString BVPCaptioningProfileListEntry::loadedFontName(int style) const {
    const Caption::FontSetting& setting = _loadedFonts[style].setting;
    if (setting.systemFontKind) {
        if (*setting.systemFontKind == 1) return systemMediumFontText();
        if (*setting.systemFontKind == 2) return systemMonoFontText();
        return systemFontText();
    }
    if (setting.postScriptName.isEmpty()) return {};
    QString face = setting.postScriptName;
    // A face without a row gives an empty string and is then looked up as stored. Courier-Bold,
    // which has one, is looked up as Courier.
    const QString regular = postScriptNameByCaptionFace().value(face);
    if (!regular.isEmpty()) face = regular;
    return Platform::fontFaces().familyForPostScriptName(face);
}

// Can be run again on an entry in use, to take in what others have stored. It runs as one
// programmatic update, so the delegate is not told. Values the store lacks become white, medium,
// opacity 0, edge style 0 or an empty name.
void BVPCaptioningProfileListEntry::loadFromPrefs() {
    const QString id = profileID.get();
    updateProgrammatically([&] {
        editable = Caption::isProfileEditable(id);
        name = Caption::profileName(id).value_or(QString());
        const auto colorOr = [](std::optional<QColor> c) { return c.value_or(QColor(Qt::white)); };
        textColorVistra = colorOr(Caption::color(id, Caption::Layer::text));
        textColorOverride = Caption::isOverridden(id, Caption::Attribute::textColor);
        textSize = BVPCaptioningTextSizeFromRelativeSize(Caption::relativeCharacterSize(id).value_or(40));
        textSizeOverride = Caption::isOverridden(id, Caption::Attribute::relativeCharacterSize);
        textOpacity = float(Caption::opacity(id, Caption::Layer::text).value_or(0.0));
        textOpacityOverride = Caption::isOverridden(id, Caption::Attribute::textOpacity);
        edgeStyle = Caption::edgeStyle(id).value_or(0);
        edgeStyleOverride = Caption::isOverridden(id, Caption::Attribute::edgeStyle);
        backgroundColorVistra = colorOr(Caption::color(id, Caption::Layer::background));
        backgroundColorOverride = Caption::isOverridden(id, Caption::Attribute::backgroundColor);
        backgroundOpacity = float(Caption::opacity(id, Caption::Layer::background).value_or(0.0));
        backgroundOpacityOverride = Caption::isOverridden(id, Caption::Attribute::backgroundOpacity);
        windowColorVistra = colorOr(Caption::color(id, Caption::Layer::window));
        windowColorOverride = Caption::isOverridden(id, Caption::Attribute::windowColor);
        windowOpacity = float(Caption::opacity(id, Caption::Layer::window).value_or(0.0));
        windowOpacityOverride = Caption::isOverridden(id, Caption::Attribute::windowOpacity);
        for (int style = 0; style < Caption::fontStyleCount; ++style) {
            LoadedFont& loaded = _loadedFonts[style];
            loaded.valid = true;
            loaded.setting = Caption::font(id, style);
            loaded.text = loadedFontName(style);
            fontField(style) = loaded.text;
            fontOverrideField(style) = Caption::isFontOverridden(id, style);
        }
        if (monospaceSerifFont.get() == QLatin1String("Courier")) monospaceSerifFont = QStringLiteral("Courier New");
        if (proportionalSerifFont.get().isEmpty()) proportionalSerifFont = QStringLiteral("Times New Roman");
        for (int style = 0; style < Caption::fontStyleCount; ++style) _loadedFonts[style].shown = fontField(style).get();
    });
}

// A null set stands for every field, edited or not.
void BVPCaptioningProfileListEntry::saveToPrefs() { saveFields(nullptr); }

void BVPCaptioningProfileListEntry::saveUnsavedFieldsToPrefs() {
    // The set is emptied before writing, so a field changed while the save runs is marked anew and
    // kept for the next one.
    const QSet<int> fields = std::exchange(_unsavedFields, {});
    if (!fields.isEmpty()) saveFields(&fields);
}

// Writes the fields whose positions are in the set, or all of them when it is null. Values and
// override flags are tested separately, so editing one leaves the other as the store has it.
void BVPCaptioningProfileListEntry::saveFields(const QSet<int>* only) {
    const QString id = profileID.get();
    const std::vector<const void*> addresses = fieldAddresses();
    const auto wanted = [&](const void* field) {
        if (!only) return true;
        const auto at = std::find(addresses.begin(), addresses.end(), field);
        return at != addresses.end() && only->contains(int(at - addresses.begin()));
    };
    // Has to be a named local: a temporary would be destroyed at the end of this statement, before
    // any of the setters below has run.
    const Caption::WriteBatch batch;  // one write of the whole profile
    // An invalid colour is stored as white, the same colour a missing one gets on loading; colours
    // in another model, such as HSV, are converted to RGB.
    const auto rgb = [](const QColor& c) { return c.isValid() ? c.toRgb() : QColor(Qt::white); };
    const QColor background = rgb(backgroundColorVistra.get());
    const QColor text = rgb(textColorVistra.get());
    const QColor window = rgb(windowColorVistra.get());
    using Attribute = Caption::Attribute;
    const auto flag = [&](const BVField<bool>& field, Attribute attribute) {
        if (wanted(&field)) Caption::setOverridden(id, attribute, field.get());
    };

    if (wanted(&name)) Caption::setProfileName(id, name.get());
    if (wanted(&edgeStyle)) Caption::setEdgeStyle(id, edgeStyle.get());
    flag(edgeStyleOverride, Attribute::edgeStyle);
    if (wanted(&backgroundColorVistra)) Caption::setColor(id, Caption::Layer::background, background);
    flag(backgroundColorOverride, Attribute::backgroundColor);
    if (wanted(&windowColorVistra)) Caption::setColor(id, Caption::Layer::window, window);
    flag(windowColorOverride, Attribute::windowColor);
    if (wanted(&textColorVistra)) Caption::setColor(id, Caption::Layer::text, text);
    flag(textColorOverride, Attribute::textColor);
    if (wanted(&backgroundOpacity)) Caption::setOpacity(id, Caption::Layer::background, double(backgroundOpacity.get()));
    flag(backgroundOpacityOverride, Attribute::backgroundOpacity);
    if (wanted(&windowOpacity)) Caption::setOpacity(id, Caption::Layer::window, double(windowOpacity.get()));
    flag(windowOpacityOverride, Attribute::windowOpacity);
    if (wanted(&textOpacity)) Caption::setOpacity(id, Caption::Layer::text, double(textOpacity.get()));
    flag(textOpacityOverride, Attribute::textOpacity);
    // The enumerator's number goes through the size formula: large is 3, stored as 50, which
    // loading turns back into large.
    if (wanted(&textSize))
        Caption::setRelativeCharacterSize(id, BVPCaptioningTextSizeToRelativeSize(static_cast<int>(textSize.get())));
    flag(textSizeOverride, Attribute::relativeCharacterSize);

    for (int style = 0; style < Caption::fontStyleCount; ++style) {
        if (wanted(&fontField(style))) {
            const QString field = fontField(style).get();
            const LoadedFont& loaded = _loadedFonts[style];
            // Unchanged since loading: keep what the store holds. Putting
            // fields back also keeps it for a stand-in shown at loading.
            if (loaded.valid && (field == loaded.text || (only && field == loaded.shown))) {
                // Writes back the setting itself instead of converting the shown family again,
                // which could change the face: a stored Helvetica shows its family, and converting
                // that may give Helvetica-Bold.
                if (loaded.setting.systemFontKind) Caption::setSystemFont(id, style, *loaded.setting.systemFontKind);
                else Caption::setFont(id, style, loaded.setting.postScriptName);
            } else if (field == systemFontText()) {
                // The numbers here have to mirror loadedFontName: 1 is the medium text, 2 the mono
                // text, and 0 the plain one.
                Caption::setSystemFont(id, style, 0);
            } else if (field == systemMonoFontText()) {
                Caption::setSystemFont(id, style, 2);
            } else if (field == systemMediumFontText()) {
                Caption::setSystemFont(id, style, 1);
            } else {
                // Reached only for a font field that differs from what was loaded and is no system
                // text. An empty or unknown family gives an empty face name, which is what gets
                // stored.
                Caption::setFont(id, style, _createFontForStyle(style));
            }
        }
        // Tested outside the font branch, so switching an override on or off does not rewrite the
        // font.
        if (wanted(&fontOverrideField(style))) Caption::setFontOverridden(id, style, fontOverrideField(style).get());
    }
}

#include "moc_BVPCaptioningProfileListEntry.cpp"
