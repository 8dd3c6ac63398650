/*
 * Builds the text-size sheet, and the menu options sheet over it, from one shared fonts view
 * model. The global slider reads and sets the model's size index, and the example line under it is
 * drawn from the model's global category. Application rows come sorted from the model, each with a
 * picker that stores its choice in the row, has the row apply it and then has the model update its
 * custom-size report. The menu section and the internal section join the form when their
 * conditions hold. Controls lock while management forces the settings behind them.
 */
#include "Pages/FontsSettings/TextSizeSheet.h"

#include "Controls/BVPDetailText.h"
#include "Controls/BVPID.h"
#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPForcedReason.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPStepperWithUnit.h"
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Pages/Display/DisplayNavKeys.h"
#include "Pages/FontsSettings/BVPSizedText.h"
#include "Pages/FontsSettings/FontSizeLabels.h"
#include "Pages/FontsSettings/FontSizeCategoryPreferences.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Localization.h"
#include "Platform/Services.h"
#include "Platform/Support/BVTextSize.h"
#include "Vistra/Button.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"
#include "Vistra/Toggle.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Vistra;

namespace {

bool textSizeInternalInstall() {
    return Platform::Services::current().featureFlags().hasCapability(QStringLiteral("InternalInstall"));
}

// The slider works on positions, not point sizes: 0 to 14 in whole steps, one for each mark that
// fontSizeCategorySliderMarks returns. Range and marks have to change together.
View textSizeSlider(BVPFontsViewModel& m) {
    SliderOptions options;
    options.minimum = 0;
    options.maximum = 14;
    options.step = 1;
    options.marks = TextSizeSheet::fontSizeCategorySliderMarks();
    // QMargins runs left, top, right, bottom, so the small letter gets 5 above and 20 below, while
    // the large one at the other end gets 0 for both.
    options.minimumValueLabel =
        HStack{BVPSizedText(LocalizedString("display.textSize.slider.minValue.label"), 9, true)
                   .accessibilityLabel(LocalizedString("display.textSize.slider.minValue.accessibilityLabel"))
                   .padding(QMargins(15, 20 - 15, 5, 20))};
    options.maximumValueLabel =
        HStack{BVPSizedText(LocalizedString("display.textSize.slider.maxValue.label"), 42)
                   .accessibilityLabel(LocalizedString("display.textSize.slider.maxValue.accessibilityLabel"))
                   .padding(QMargins(5, 0, 5, 0))};
    // Moves go through the model's setter instead of writing the published category here, so the
    // model alone turns a position into a size.
    const Binding<double> index(&m, [&m] { return m.globalFontSizeIndex(); },
                                [&m](const double& value) { m.setGlobalFontSizeIndex(value); });
    // Read as the size it stands for ("Default", "15 pt"), not its position:
    // the size chosen now, and each other size as the slider moves to it.
    options.valueText = [chosen = m.globalFontSizeCategory.get(), now = m.globalFontSizeIndex()](double position) {
        const auto& sizes = FontSizeCategory::allSizes();
        // A position between or beyond the steps is brought to a valid index first: 6.4 becomes 6
        // and -1 becomes 0. Without the clamp the lookup below could read outside the list.
        const double at = std::round(std::clamp(position, 0.0, double(sizes.size() - 1)));
        // At the position held when the slider was built, the label comes from the model's own
        // category, not from the list entry at that index. Both chosen and now are copies, so they
        // stay a matching pair while the slider moves.
        return fontSizeValueLabel(at == now ? chosen : sizes[std::size_t(at)], false);
    };
    // The value text is supplied but not shown with the slider; the example line below it shows
    // the chosen size.
    options.showsValueText = false;
    const View slider =
        Slider(LocalizedString("display.textSize.slider.hiddenLabel"), index.guardedBy(&m), options).labelsHidden();
    // Every size is recorded in the category store: locked while management forces it.
    return BVPLockedWhenForced(BVPID(slider, FontSizeSheetNavKeys::AX_FONT_SIZE_SLIDER),
                               FontSizeCategoryPreferences::shared().isForced())
        .padding(QMargins(0, 20, 0, 0));
}

View textSizeExample(BVPFontsViewModel& m) {
    // One category gives both the wording and the drawn size, so a 15 point category reads as 15
    // and is drawn at 15. A negative point size is raised to 0.
    const FontSizeCategory global = m.globalFontSizeCategory.get();
    // DEFAULT asks for size 0: the system font's own size.
    const View example = BVPSizedText(verbatim(fontSizeValueLabel(global, true)), double(std::max<qint64>(0, global.pointSizeForBody())));
    // The height is fixed, so the rows below keep their place while the example text grows or
    // shrinks.
    return BVPID(example, FontSizeSheetNavKeys::AX_FONT_SIZE_EXAMPLE).frame({.height = 63});
}

// Collects the rows that get a picker in the main section, in the order of their displayed names.
// Menu rows are left out because the sheet gives the menu a section of its own. The pointers are
// borrowed from the model and must not be kept longer than its rows.
std::vector<BVPBundleWithFontSetting*> applicationRows(const BVPFontsViewModel& m) {
    std::vector<BVPBundleWithFontSetting*> rows;
    for (BVPBundleWithFontSetting* row : m.customizableBundles())
        if (row->type() != BVPBundleWithFontSetting::BundleTypes::Menu) rows.push_back(row);
    // Compares by the rules of the user's locale and without regard to case, so "notes" sorts next
    // to "Notes" and not after every capital letter.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps the model's order for rows whose names compare equal, so they do not
    // swap places between rebuilds.
    std::stable_sort(rows.begin(), rows.end(), [&collator](const auto* a, const auto* b) {
        return collator.compare(a->displayName(), b->displayName()) < 0;
    });
    return rows;
}

// Returns the first menu row the model lists, still owned by the model, or null when it has none;
// the caller has to test for null.
BVPBundleWithFontSetting* menuRow(const BVPFontsViewModel& m) {
    for (const auto& [id, row] : m.supportedBundles())
        if (row->type() == BVPBundleWithFontSetting::BundleTypes::Menu) return row.get();
    return nullptr;
}

// What the internal section shows over the sheet: the restart alert and the
// information sheet, kept while the section stands.
class TextSizeInternalState : public Platform::ObservableObject {
public:
    // Raised when the plist check setting changes, cleared by the alert's button.
    Platform::Published<bool> showDynamicTypePlistCheckAlert{this, false};
    // Raised by the info button and bound to the information sheet.
    Platform::Published<bool> showDynamicTypePlistCheckInfo{this, false};
};

View dynamicTypePlistCheckInfoSheet() {
    const View form = BVPSheetForm([] {
        return Group{Section{VStack{
            Text(verbatim(QStringLiteral("Development option to experiment with apps that do not have the needed entry "
                                         "in the property list."))),
            Text(verbatim(QStringLiteral("!! Restart the apps for which you want to see the change taking effect after "
                                         "changing this setting. !!")))
                .font(Font::Headline),
            Text(verbatim(QStringLiteral("If this toggle is on, the global slider will influence any app that uses "
                                         "UIPreferredContentSizeCategory which includes any Vistra app that uses text "
                                         "style based fonts.")))}
                                 .alignment(Alignment::Leading)}
                         .header(Text(verbatim(QStringLiteral("Dynamic Type Plist Check - Info"))).font(Font::Headline))};
    });
    // The callback does nothing, as this sheet only shows text and has nothing to store.
    return BVPSheetToolbar(form, [] {}, true);
}

// The first function makes the state and the second builds the section from it, so the alert and
// sheet flags survive a rebuild of the section.
View internalSection(BVPFontsViewModel& m) {
    return StateObject<TextSizeInternalState>(
        [] { return std::make_unique<TextSizeInternalState>(); },
        [&m](TextSizeInternalState& state) {
            // The setting is the reverse of the wording: with ignoreDynamicTypePlistCheck true,
            // the title says the check is DISABLED. It is read while building, so the alert names
            // the value the section was last built with.
            const QString title = QStringLiteral("Plist check ") +
                                  (m.ignoreDynamicTypePlistCheck.get() ? QStringLiteral("DISABLED")
                                                                       : QStringLiteral("ENABLED")) +
                                  QStringLiteral(". \nRestart the apps for which you want to see the change taking effect.");
            // The handlers below hold this plain pointer while the state object owns the state, so
            // they must not outlive it.
            TextSizeInternalState* st = &state;
            // This lock depends on the opt-in setting itself, not on the category store that locks
            // the slider.
            const View toggle =
                BVPLockedWhenForced(Toggle(verbatim(QStringLiteral("Internal: Allow all apps")),
                                           bind(m.ignoreDynamicTypePlistCheck)),
                                    BVSettingsLargeTextOptInEnabledSetting());
            const View info = Button::info(verbatim(QStringLiteral("Dynamic Type Plist Check - Info")),
                                           [st] { st->showDynamicTypePlistCheckInfo = true; });
            // The alert follows the model's value, not the click on the toggle.
            return View(Section{HStack{toggle, Spacer(), info}.alignment(Alignment::Center)})
                .onChange<bool>(m.ignoreDynamicTypePlistCheck,
                                [st](const bool&) { st->showDynamicTypePlistCheckAlert = true; })
                .alert(bind(state.showDynamicTypePlistCheckAlert),
                       Alert{verbatim(title), {}, {AlertButton{verbatim(QStringLiteral("I will restart apps")),
                                                               ButtonRole::Default,
                                                               [st] { st->showDynamicTypePlistCheckAlert = false; }}}})
                .sheet(bind(state.showDynamicTypePlistCheckInfo), [] { return dynamicTypePlistCheckInfoSheet(); },
                       SheetOptions{.allowsQuit = true});
        });
}

} // namespace

// The count has to match the slider's range, whose maximum of 14 makes fifteen positions. The
// label at index 4 has to stay at the place DEFAULT holds in the size list; the other marks get an
// empty label.
std::vector<SliderMark> TextSizeSheet::fontSizeCategorySliderMarks() {
    std::vector<SliderMark> marks;
    for (int i = 0; i < 15; ++i)
        marks.push_back({double(i), i == 4 ? LocalizedString("global.default") : LocalizedString()});
    return marks;
}

QString TextSizeSheet::descriptionTextKey() {
    return isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeMenus)
               ? QStringLiteral("display.textSize.sheet.description.withSystemFeatures")
               : QStringLiteral("display.textSize.sheet.description");
}

View TextSizeSheet::body() const {
    // The form's builder captures the model and not this, because the sheet is a small value that
    // may be gone when the builder runs.
    BVPFontsViewModel& m = model;
    // Read once out here and captured by value, so the builder does not ask for the feature flag
    // again.
    const QString description = descriptionTextKey();
    const View form = BVPSheetForm([&m, description] {
        std::vector<View> main{VStack{textSizeSlider(m), textSizeExample(m)}.alignment(Alignment::Center)};
        // Each row is identified by its bundle identifier and not by its place in the list, which
        // shifts when an application is added or names sort differently.
        for (BVPBundleWithFontSetting* row : applicationRows(m)) main.push_back(View(AppView{*row, m}).id(row->bundleID()));
        // Every size is recorded in the category store: forced, the sizes say why once, under them.
        main = BVPExplainedOnceWhenForced(std::move(main), FontSizeCategoryPreferences::shared().isForced());
        std::vector<View> sections{
            Section(main).header(VStack{BVPSectionHeader(LocalizedString("display.textSize.sheet.title"),
                                                         FontSizeSheetNavKeys::fontSize, BVPSectionHeaderStyle::headline),
                                        Text(LocalizedString(description)).font(Font::Subheadline)}
                                     .alignment(Alignment::Leading))};
        BVPBundleWithFontSetting* menu = menuRow(m);
        // Both tests are needed: the feature can be on while the model has no menu row, and the
        // row is dereferenced below.
        if (isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeMenus) && menu) {
            const View row = HStack{BVPID(AppView{*menu, m}, MenuOptionsSheetNavKeys::AX_MENU_FONT_SIZE),
                                    Button::info(verbatim(QStringLiteral("Menu Options")),
                                                 [&m] { m.showMenuOptionsSheet = true; })}
                                 .alignment(Alignment::Center);
            // The flag that opens the options sheet lives in the model, where the info button
            // above sets it, and the sheet is attached to this section.
            sections.push_back(Section{row}.sheet(bind(m.showMenuOptionsSheet),
                                                  [&m] { return View(MenuOptionsSheet{m}); },
                                                  SheetOptions{.allowsQuit = true}));
        }
        // Needs an internal installation as well as the feature, and comes last in the form.
        if (textSizeInternalInstall() && isFeatureEnabled(AccessibilityRuntimeFeatureFlag::LargeTextCorbix))
            sections.push_back(internalSection(m));
        return Group(sections);
    });
    return BVPSheetToolbar(form, [] {}, true);
}

View AppView::body() const {
    BVPBundleWithFontSetting& row = app;
    BVPFontsViewModel& m = model;
    // This name goes into the accessibility identifiers, while the visible texts use displayName.
    const QString name = row.name();
    // Each item carries a category's raw value, the same text the selection below reads and
    // writes. The choice to follow the global size comes first, then the sizes, then the custom
    // entry if there is one.
    std::vector<PickerItem> items{
        Option(LocalizedString("display.textSize.appPicker.usePreferredReadingSize"), FontSizeCategory::UseGlobal.rawValue())
            .withIdentifier(QStringLiteral("AX_USE_GLOBAL.") + name)};
    // The sizes come from the row's own handler, so the list can differ from one application to
    // the next.
    for (const FontSizeCategory& size : row.defaultsHandler().supportedFontSizes()) {
        const LocalizedString title = size == FontSizeCategory::DEFAULT
                                          ? LocalizedString("global.default")
                                          : verbatim(Platform::localized(QStringLiteral("display.textSize.fontSizeValueFormat"))
                                                         .arg(formattedPointSize(size.pointSizeForBody())));
        items.push_back(Option(title, size.rawValue())
                            .withIdentifier(QStringLiteral("AX_SIZE_CATEGORY_") + size.rawValue() + u'.' + name));
    }
    // While the row holds Custom, the selection needs an item with that raw value to show. At
    // other times the entry is left out, so it cannot be picked.
    if (row.fontSizeCategory.get() == FontSizeCategory::Custom)
        items.push_back(Option(LocalizedString("display.textSize.appPicker.customizedInApp"),
                               FontSizeCategory::Custom.rawValue())
                            .withIdentifier(QStringLiteral("AX_CUSTOM.") + name));

    // A pick is pushed into the handler and the custom-size report follows;
    // a change the application made itself arrives without a write.
    BVPBundleWithFontSetting* r = &row;
    const Binding<QString> selection(r, [r] { return r->fontSizeCategory.get().rawValue(); },
                                     [r, &m](const QString& raw) {
                                         const auto category = FontSizeCategory::fromRawValue(raw);
                                         // An unknown raw value or the category already held ends
                                         // here, so neither causes a write.
                                         if (!category || *category == r->fontSizeCategory.get()) return;
                                         // The order matters: applyFontSizeCategory takes no
                                         // argument and works from the row's category, so that is
                                         // set first. The model's report comes last, once the new
                                         // choice is in place.
                                         r->fontSizeCategory = *category;
                                         r->applyFontSizeCategory();
                                         m.updateHasUserCustomFonts();
                                     });
    // Looked up once: it reads the application's desktop entry.
    const bool failsDynamicType = failsDynamicTypeTest(row);
    // Ignoring the plist check enables the picker but does not change the test's result: such a
    // row becomes usable and still carries the internal-only note added below.
    const bool disabled = failsDynamicType && !m.ignoreDynamicTypePlistCheck.get();
    std::vector<View> label{row.icon(), Text(verbatim(row.displayName()))
                                            .foregroundStyle(disabled ? Foreground::Secondary : Foreground::Primary)};
    if (failsDynamicType)
        label.push_back(BVPDetailText(LocalizedString("display.textSize.appPicker.internalOnly")));
    // Guarded by both objects, since the setter uses the row and the model.
    const View picker = Picker(verbatim(row.displayName()), selection.guardedBy(&row).guardedBy(&m), items).labelsHidden();
    const View content = LabeledContent(HStack(label).alignment(Alignment::FirstBaseline), picker);
    // A pick writes the application's keys and records it in the category store.
    const bool forced = row.defaultsHandler().keysAreForced() || FontSizeCategoryPreferences::shared().isForced();
    // Forced and disabled are passed separately, so a row held by management is told apart from
    // one whose application fails the dynamic type test.
    return BVPLockedWhenForced(BVPID(content, QStringLiteral("AX_FONT_SIZE_APP_SETTING.") + name), forced, disabled);
}

View MenuOptionsSheet::body() const {
    BVPFontsViewModel& m = model;
    const View form = BVPSheetForm([&m] {
        const QString title = QStringLiteral("Menu bar max font size");
        // The stepper runs from 9 to 42 points in steps of 1. It and the toggle below ask the
        // model separately whether they are forced, so one can be locked while the other still
        // works.
        const View stepper = BVPSettingStepper(
            BVPStepperWithUnit(verbatim(title), MenuOptionsSheetNavKeys::AX_MENU_BAR_FONT_SIZE_MAX,
                               bind(m.menuBarFontSizeMax), {9, 42}, 1, verbatim(QStringLiteral("pt")), 0),
            BVPForcedBy(m.menuBarFontSizeMaxIsForced()));
        const View allow = BVPLockedWhenForced(Toggle(verbatim(QStringLiteral("Allow half screen width for status bar")),
                                                      bind(m.allowHalfScreenWidthForStatusItems)),
                                               m.menuBarOptionsAreForced());
        return Group{Section{stepper, allow}.header(
            // The literal title is the key: the strings table words it for users.
            BVPSectionHeader(LocalizedString("Menu Options - Development Support Feature"),
                             MenuOptionsSheetNavKeys::menuOptions, BVPSectionHeaderStyle::headline))};
    });
    // Nothing is left to store on closing: both controls write through their bindings as they are
    // changed.
    return BVPSheetToolbar(form, [] {}, true);
}
