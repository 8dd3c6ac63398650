/*
 * Builds the caption-style editor: a form of labelled rows bound straight to the fields of one
 * profile entry, so a change lands in the entry as it is made. OptionsSheet::body creates a
 * CaptionSheetState, which copies the entry before the form is drawn, and tells the controller
 * that editing has begun. captionSheetBody draws the rows from that state. OK runs the name check
 * and closes the sheet or leaves it up with an alert; Cancel hands the copy to the controller. The
 * toolbar closures reach the state through a shared pointer that each render fills.
 */
#include "Pages/Captions/OptionsSheet.h"

#include "Controls/BVPClassicViewRepresentable.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPForcedReason.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPTextField.h"
#include "Pages/Captions/CaptioningNavKeys.h"
#include "Platform/Localization.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Support/BVCaptionAppearance.h"
#include "Vistra/Binding.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Layout.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/ShownName.h"
#include "Vistra/StateObject.h"
#include "Vistra/Toggle.h"

#include <algorithm>
#include <cmath>

using namespace Vistra;
using Entry = BVPCaptioningProfileListEntry;
using Keys = CaptioningNavKeys;

namespace {

// What one presentation of the sheet keeps: the entry it edits, the copy
// Cancel writes back, and the name alert.
class CaptionSheetState : public Platform::ObservableObject {
public:
    // The entry the rows write into. Holding it here keeps it alive for the closures that refer to
    // its fields.
    std::shared_ptr<Entry> profile;
    std::shared_ptr<Entry> origProfile;
    Platform::Published<bool> showingAlert{this, false};
    // The alert's message as it shows and, a name cut short in it, whole.
    Platform::Published<Vistra::ShownText> alertMessage{this, Vistra::ShownText()};
};

// Management forces the stored styles: every row of the editor is locked
// and says why.
bool captionStylesAreForced() {
    return Platform::Services::current().preferences().isForced(QString::fromLatin1(BVCaptionAppearance::domain),
                                                                QString::fromLatin1(BVCaptionAppearance::profilesKey));
}

// Every row has one: it is named after its row's setting, so the nine read
// apart ("Text color: allow video to override"). Each change is an undo step
// named as the box is.
View captionOverrideToggle(const char* rowTitleKey, BVField<bool>& value, Keys key) {
    // The row's localized title takes the place of %@ in the label text. The visible label is the
    // same on each row, so only this name tells the boxes apart.
    const QString name = Platform::localized("caption.override.accessibilityLabel")
                             .replace(QLatin1String("%@"), Platform::localized(rowTitleKey));
    return Toggle("caption.override", bind(value).undoable(QStringLiteral("caption.override")))
        .toggleStyle(ToggleStyle::Checkbox)
        .navigationKey(rawValue(key))
        .accessibilityLabel(LocalizedString::verbatim(name));
}

// A labelled row: the picker (its own label hidden) and the override checkbox.
View captionPickerRow(const char* titleKey, View picker, Keys valueKey, BVField<bool>& override, Keys overrideKey) {
    // Both controls sit inside one lock, so forced styles lock the picker and its override box
    // together. The row shows the title, which is why the picker's own label can be hidden.
    return BVPLockedWhenForced(LabeledContent(LocalizedString(titleKey),
                                              HStack{picker.labelsHidden().navigationKey(rawValue(valueKey)),
                                                     captionOverrideToggle(titleKey, override, overrideKey)}),
                               captionStylesAreForced());
}

struct CaptionColorChoice {
    const char* key;
    QColor color;
    const char* id;
};

// Each colour is fully opaque, because fromRgbF takes alpha as 1 when it is left out, so the tags
// all begin with ff: black is #ff000000 and cyan #ff00ffff.
const CaptionColorChoice kCaptionColorChoices[] = {
    {"caption.color.black", QColor::fromRgbF(0, 0, 0), "AX_COLOR_BLACK"},
    {"caption.color.white", QColor::fromRgbF(1, 1, 1), "AX_COLOR_WHITE"},
    {"caption.color.blue", QColor::fromRgbF(0, 0, 1), "AX_COLOR_BLUE"},
    {"caption.color.red", QColor::fromRgbF(1, 0, 0), "AX_COLOR_RED"},
    {"caption.color.green", QColor::fromRgbF(0, 1, 0), "AX_COLOR_GREEN"},
    {"caption.color.cyan", QColor::fromRgbF(0, 1, 1), "AX_COLOR_CYAN"},
    {"caption.color.yellow", QColor::fromRgbF(1, 1, 0), "AX_COLOR_YELLOW"},
    {"caption.color.magenta", QColor::fromRgbF(1, 0, 1), "AX_COLOR_MAGENTA"},
};

// Every picker is bound to the stored value itself: one none of its options
// holds (another writer's colour, an opacity between the three, no edge, a
// face this machine lacks) shows no option chosen, is left as stored, and
// any option the user picks is written.

// A colour's tag: its components and alpha, so a colour another writer
// stored is held only by the option of that very colour.
QString captionColorTag(const QColor& color) { return color.isValid() ? color.name(QColor::HexArgb) : QString(); }

// Puts a text tag between the colour field and the picker: reading turns the stored colour into
// its tag, and choosing an option turns the tag back into a colour. Opaque red reads as #ffff0000
// and selects the red option; the same red with alpha 0x80 reads as #80ff0000 and selects none.
View captionColorRow(const char* titleKey, BVField<QColor>& value, Keys valueKey, BVField<bool>& override,
                     Keys overrideKey) {
    std::vector<PickerItem> items;
    for (const CaptionColorChoice& c : kCaptionColorChoices)
        items.push_back(Option(LocalizedString(c.key), captionColorTag(c.color)).withSwatch(c.color).withIdentifier(c.id));
    // Both closures hold this reference beyond the call, so the entry that owns the field must
    // outlive the picker; captionSheetBody passes fields of the entry its state keeps.
    Platform::Published<QColor>& field = value;
    const Binding<QString> selection(field.owner(), [&field] { return captionColorTag(field.get()); },
                                     [&field](const QString& tag) { field.set(QColor::fromString(tag)); });
    return captionPickerRow(titleKey, Picker(LocalizedString(titleKey), selection, items).unknownShowsNone(), valueKey,
                            override, overrideKey);
}

// The three choices of an opacity row: opaque, semi-transparent, transparent.
struct CaptionOpacityTexts {
    const char* opaque;
    const char* semiTransparent;
    const char* transparent;
};

View captionOpacityRow(const char* titleKey, const CaptionOpacityTexts& texts, BVField<float>& value, Keys valueKey,
                       BVField<bool>& override, Keys overrideKey) {
    // The values 1, 0.5 and 0 are exact as floats, so a stored 0.5 equals its option without a
    // tolerance. A stored 0.75 equals none of them.
    std::vector<PickerItem> items{Option(LocalizedString(texts.opaque), 1.0f),
                                  Option(LocalizedString(texts.semiTransparent), 0.5f),
                                  Option(LocalizedString(texts.transparent), 0.0f)};
    return captionPickerRow(titleKey, Picker(LocalizedString(titleKey), bind(value), items).unknownShowsNone(), valueKey,
                            override, overrideKey);
}

View captionFontPicker(const BVPCaptioningViewModel& model, const char* titleKey, BVField<QString>& value) {
    std::vector<PickerItem> items;
    const QStringList& fonts = model.availableFonts.get();
    // The font name is both the shown text and the stored value. It goes in verbatim because it is
    // a name, not a key to look up in the translations.
    for (const QString& font : fonts) items.push_back(Option(LocalizedString::verbatim(font), font));
    return Picker(LocalizedString(titleKey), bind(value), items).unknownShowsNone();
}

// The seven font styles after the default one, each a picker of its own.
std::vector<View> captionStyleFontPickers(const BVPCaptioningViewModel& model, Entry& p) {
    struct Row {
        const char* titleKey;
        Keys key;
    };
    // The order carries meaning: a row's place, counted from 1, is the style number given to
    // fontField, from 1 for monospace serif to 7 for small capital. Moving or inserting a row
    // would bind the pickers after it to other styles' fonts. The default font is left out, as it
    // has its own row in the text section.
    static const Row rows[] = {
        {"caption.monospaceSerifFont", Keys::AX_CAPTIONING_FONT_MONOSPACE_SERIF},
        {"caption.proportionalSerifFont", Keys::AX_CAPTIONING_FONT_PROPORTIONAL_SERIF},
        {"caption.monospaceFont", Keys::AX_CAPTIONING_FONT_MONOSPACE},
        {"caption.proportionalFont", Keys::AX_CAPTIONING_FONT_PROPORTIONAL},
        {"caption.casualFont", Keys::AX_CAPTIONING_FONT_CASUAL},
        {"caption.cursiveFont", Keys::AX_CAPTIONING_FONT_CURSIVE},
        {"caption.smallCapitalFont", Keys::AX_CAPTIONING_FONT_SMALL_CAPITAL},
    };
    std::vector<View> out;
    int style = 1;
    for (const Row& row : rows)
        out.push_back(BVPLockedWhenForced(
            captionFontPicker(model, row.titleKey, p.fontField(style++)).navigationKey(rawValue(row.key)),
            captionStylesAreForced()));
    return out;
}

// Checks the name; answers whether the sheet may close.
bool captionSheetNameIsAccepted(BVPCaptioningViewModel& model, CaptionSheetState& state) {
    auto* controller = model.delegate();
    // The duplicate check needs the controller. Without one no check is made, not even for an
    // empty name, and the sheet may close.
    if (!controller) return true;
    const QString name = state.profile->name.get();
    // Trimming is for this test alone: a name of three spaces counts as missing, while a name with
    // spaces around it stays untrimmed in the entry.
    if (name.trimmed().isEmpty()) {
        const QString noName = Platform::localized("profile.warning.noName");
        state.alertMessage = Vistra::ShownText{noName, noName};
        state.showingAlert = true;
    } else if (controller->checkHasDuplicateName(state.profile.get())) {
        // The name is an argument of the text, never a format of its own.
        const QString text = Platform::localized("profile.warning.nameDuplication.%@");
        // QString::replace edits its string in place, so the closure starts from a copy of the
        // template at each call. Replacing in the template itself would use up the %@, and a
        // second call would find none.
        state.alertMessage = Vistra::shownName(name).in([&text](const QString& shown) {
            return QString(text).replace(QLatin1String("%@"), shown);
        });
        // The message is set before the flag, so the alert has its text when the flag brings it
        // up.
        state.showingAlert = true;
    }
    // The flag doubles as the answer, as both refusals above raise it. Nothing in this function
    // lowers it again; the alert in captionSheetBody is bound to it.
    return !state.showingAlert.get();
}

View captionSheetBody(BVPCaptioningViewModel& m, CaptionSheetState& state) {
    Entry& p = *state.profile;
    // Read anew at each render. This lock comes from the entry and covers the whole form; it is
    // separate from the lock for forced styles, which the rows apply to themselves.
    const bool locked = !p.editable.get();
    auto views = [&m, &p, locked] {
        // Forced, each section's rows say why once, under them.
        const bool forced = captionStylesAreForced();
        std::vector<View> sections{
            Section{BVPSettingTextField(BVPTextField{{}, bind(p.name), Keys::AX_CAPTIONING_STYLE_NAME,
                                                     "caption.styleName", {}},
                                        captionStylesAreForced())},
            Section(BVPExplainedOnceWhenForced({captionColorRow("caption.backgroundColor", p.backgroundColorVistra, Keys::AX_CAPTIONING_BACKGROUND_COLOR,
                                    p.backgroundColorOverride, Keys::AX_CAPTIONING_BACKGROUND_COLOR_OVERRIDE),
                    captionOpacityRow("caption.backgroundOpacity",
                                      {"profile.transparency.background.opaque",
                                       "profile.transparency.background.semitransparent",
                                       "profile.transparency.background.transparent"}, p.backgroundOpacity,
                                      Keys::AX_CAPTIONING_BACKGROUND_OPACITY, p.backgroundOpacityOverride,
                                      Keys::AX_CAPTIONING_BACKGROUND_OPACITY_OVERRIDE)}, forced))
                .header("caption.section.background"),
            Section(BVPExplainedOnceWhenForced({
                captionColorRow("caption.textColor", p.textColorVistra, Keys::AX_CAPTIONING_TEXT_COLOR, p.textColorOverride,
                                Keys::AX_CAPTIONING_TEXT_COLOR_OVERRIDE),
                captionPickerRow("caption.textSize",
                                 Picker("caption.textSize",
                                        Binding<int>(&p, [&p] { return int(p.textSize.get()); },
                                                     [&p](const int& raw) {
                                                         // The picker works with plain integers, and only a
                                                         // number that converts to a text size is stored; any
                                                         // other leaves the field as it was. Choosing the
                                                         // large size passes 3.
                                                         if (auto size = BVPCaptioningTextSizeFromRaw(raw)) p.textSize = *size;
                                                     }),
                                        {Option("profile.fontSize.extraSmall", 0), Option("profile.fontSize.small", 1),
                                         Option("profile.fontSize.medium", 2), Option("profile.fontSize.large", 3),
                                         Option("profile.fontSize.extraLarge", 4)}),
                                 Keys::AX_CAPTIONING_TEXT_SIZE, p.textSizeOverride, Keys::AX_CAPTIONING_TEXT_SIZE_OVERRIDE),
                captionPickerRow("caption.font", captionFontPicker(m, "caption.font", p.defaultFont),
                                 Keys::AX_CAPTIONING_FONT_DEFAULT, p.defaultFontOverride,
                                 Keys::AX_CAPTIONING_FONT_DEFAULT_OVERRIDE),
                captionOpacityRow("caption.textOpacity",
                                  {"profile.transparency.text.opaque", "profile.transparency.text.semitransparent",
                                   "profile.transparency.text.transparent"}, p.textOpacity, Keys::AX_CAPTIONING_TEXT_OPACITY,
                                  p.textOpacityOverride, Keys::AX_CAPTIONING_TEXT_OPACITY_OVERRIDE),
                captionPickerRow("caption.edgeStyle",
                                 Picker("caption.edgeStyle",
                                        bind(p.edgeStyle),
                                        {Option("profile.edgeStyle.normal", 1), Option("profile.edgeStyle.raised", 2),
                                         Option("profile.edgeStyle.depressed", 3), Option("profile.edgeStyle.uniform", 4),
                                         Option("profile.edgeStyle.shadow", 5)})
                                     .unknownShowsNone(),
                                 Keys::AX_CAPTIONING_EDGE_STYLE, p.edgeStyleOverride, Keys::AX_CAPTIONING_EDGE_STYLE_OVERRIDE),
                captionColorRow("caption.highlightColor", p.windowColorVistra, Keys::AX_CAPTIONING_WINDOW_COLOR,
                                p.windowColorOverride, Keys::AX_CAPTIONING_WINDOW_COLOR_OVERRIDE),
                captionOpacityRow("caption.highlightOpacity",
                                  {"profile.transparency.highlight.opaque",
                                   "profile.transparency.highlight.semitransparent",
                                   "profile.transparency.highlight.transparent"}, p.windowOpacity,
                                  Keys::AX_CAPTIONING_WINDOW_OPACITY, p.windowOpacityOverride,
                                  Keys::AX_CAPTIONING_WINDOW_OPACITY_OVERRIDE)}, forced))
                .header("caption.section.text"),
            Section(BVPExplainedOnceWhenForced(captionStyleFontPickers(m, p), forced))
                .header("caption.section.fonts"),
        };
        View form = Group(std::move(sections));
        return locked ? form.locked() : form;
    };
    auto header = [&m] {
        // Stays an empty view when the model has no preview to show, so the header section is
        // still there.
        View preview;
        if (BVPCaptioningPreviewView* view = m.previewTextViewSheet.get())
            preview = BVPClassicViewRepresentable{view}
                          .body()
                          .frame({.height = 100, .infiniteMaxWidth = true})
                          .onAppear([view] { view->triggerCloudViewRender(); });
        return View(Section{preview});
    };
    return BVPSheetForm(views, header, true)
        .frame({.minWidth = int(std::lround(OptionsSheet::kMinimumWidth * OptionsSheet::widthFactor()))})
        .alert(bind(state.showingAlert),
               Alert{verbatim(state.alertMessage.get().shown),
                     {},
                     {AlertButton{LocalizedString::verbatim(QStringLiteral("OK")), ButtonRole::Cancel, {}}},
                     state.alertMessage.get().whole});
}

} // namespace

View OptionsSheet::body() const {
    // The closures below capture the model this refers to and nothing of the sheet struct, so they
    // do not need the struct to outlive this call. The model must outlive them.
    BVPCaptioningViewModel& m = model;
    // The toolbar sits outside the state; each render tells it the state.
    auto current = std::make_shared<CaptionSheetState*>(nullptr);
    // The first closure makes the state and the second draws from it. The copy for Cancel has to
    // last from one render to the next, so it belongs in the state and not among this function's
    // locals.
    const View content = StateObject<CaptionSheetState>(
        [&m] {
            auto state = std::make_unique<CaptionSheetState>();
            state->profile = m.selectedProfileObject();
            // With nothing selected a blank entry stands in, since the rows and the name check
            // dereference the profile without testing it.
            if (!state->profile) state->profile = std::make_shared<Entry>();
            // The copy has to be taken before a control can write to the entry, or Cancel would
            // put back values already changed.
            state->origProfile = state->profile->copy();
            // What the editor writes from now on is what its Cancel puts back.
            if (auto* controller = m.delegate()) controller->openedProfileEditor(state->profile.get());
            return state;
        },
        [&m, current](CaptionSheetState& state) {
            *current = &state;
            return captionSheetBody(m, state);
        });
    // Until the first render there is no state to check, and OK then simply closes the sheet. A
    // refused name returns early and leaves the sheet up with its alert.
    auto ok = [&m, current] {
        if (*current && !captionSheetNameIsAccepted(m, **current)) return;
        m.optionSheetVisible = false;
    };
    auto cancel = [&m, current] {
        auto* controller = m.delegate();
        // Needs both the controller and a state that has been drawn; lacking either, nothing is
        // written back. The copy is lent as a plain pointer and stays owned by the state.
        if (controller && *current)
            controller->restoreProfile((*current)->origProfile.get());
    };
    // Cancel writes the profile as it was back and nothing else: a style
    // added just before the sheet opened stays.
    return BVPSheetToolbar(content, ok, false, cancel);
}
