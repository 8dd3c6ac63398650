/*
 * Builds the display page from four sections whose rows are bound to the fields of one shared
 * BVPDisplayViewModel. make() wraps the model in a short-lived page value, and content() packs
 * copies of that value into the callbacks the panel receives. When the panel asks for the body,
 * body() assembles the sections, reading guards and flags from the model as it goes.
 * offersTextSize() is the one switch behind the text-size row and both deep-link methods, so they
 * agree with each other. The model is held by reference or pointer throughout and must outlive the
 * page.
 */
#include "Pages/Display/BVPDisplayViewVistra.h"

#include "Controls/BVPDetailText.h"
#include "Controls/BVPID.h"
#include "Controls/BVPRowControls.h"
#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPForcedReason.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSlider.h"
#include "Pages/Display/DisplayNavKeys.h"
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/PageGates.h"
#include "Pages/Display/BVPDisplayColorFilterSection.h"
#include "Pages/FontsSettings/BVPFontsViewVistra.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Localization.h"
#include "Vistra/ColorWell.h"
#include "Vistra/LabeledContent.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;

namespace {

constexpr char kDisplayWXJTable[] = "Localizable-WXJ";

// A row made by a row helper, which locks it while its key is forced; a row
// that is not forced but cannot change for another reason is disabled.
View displayDisabledWhen(const View& row, const BVFieldGuard& canSet, bool otherReason) {
    // With the key forced, canSet is false and this yields disabled(false), leaving the lock of
    // the row helper as the only restriction. With canSet true, otherReason alone decides.
    return row.disabled(otherReason && canSet.get());
}

// Builds slider marks with text at the two ends only; the inner values get an empty label. The
// caller passes inner in ascending order, because the marks are emitted as given: {0.17, 0.33}
// between 0.0 and 1.0 gives 0.0, 0.17, 0.33, 1.0.
std::vector<SliderMark> displayEndMarks(std::vector<double> inner, double low, const char* lowLabel, double high,
                                        const char* highLabel) {
    std::vector<SliderMark> marks{{low, LocalizedString(lowLabel)}};
    for (double value : inner) marks.push_back({value, {}});
    marks.push_back({high, LocalizedString(highLabel)});
    return marks;
}

// Reads the guards and flags once while building, so a change to increaseContrast or an Allowed
// flag shows only after the section is built again.
View displayGeneralSection(BVPDisplayViewModel& m) {
    std::vector<View> rows;
    rows.push_back(BVPSettingToggle("display.invertColors", m.invertColors, DisplayNavKeys::AX_INVERT_COLOR));
    // The option values 0 and 1 are what the picker writes to classicInvertColors, so smart invert
    // is 0 and classic invert is 1.
    rows.push_back(displayDisabledWhen(
        BVPSettingPicker("display.invertColorsMode", m.classicInvertColors,
                         {Option(LocalizedString("display.invertColorsMode.smartInvert"), 0),
                          Option(LocalizedString("display.invertColorsMode.classicInvert"), 1)},
                         DisplayNavKeys::AX_INVERT_COLOR_MODE, PickerStyle::RadioGroup),
        m.classicInvertColors.canSet, !m.classicInvertColorsAllowed.get()));
    rows.push_back(BVPSettingToggle("display.increaseContrast", m.increaseContrast, DisplayNavKeys::AX_INCREASE_CONTRAST));
    // Increased contrast holds reduce transparency on; the greyed row says so.
    const bool heldByContrast = m.increaseContrast.get() && m.reduceTransparency.canSet.get();
    // Three cases: with contrast off the row is editable and the detail text absent; with contrast
    // on and the key free the row is disabled and the text explains it; with the key forced
    // heldByContrast is false, so the text stays away and the lock speaks for itself.
    rows.push_back(displayDisabledWhen(BVPSettingToggle("display.reduceTransparency", m.reduceTransparency,
                                                        DisplayNavKeys::AX_REDUCE_TRANSPARENCY,
                                                        {BVPDetailText("display.reduceTransparency.heldByIncreaseContrast")
                                                             .absent(!heldByContrast)}),
                                       m.reduceTransparency.canSet, m.increaseContrast.get()));
    rows.push_back(BVPSettingToggle("display.differentiateWithoutColor", m.differentiateWithoutColor,
                                    DisplayNavKeys::AX_DIFFERENTIATE_WITHOUT_COLOR));
    if (m.photosensitiveMitigationAllowed) {
        // The title is looked up in the WXJ table here and passed on as verbatim text, so it is
        // not used as a key again; the footer goes as key and table name instead.
        const QString title = Platform::localized("photosensitiveMitigation.title", kDisplayWXJTable);
        rows.push_back(BVPSettingToggle(LocalizedString::verbatim(title), m.photosensitiveMitigation,
                                        DisplayNavKeys::AX_DIM_FLASHING,
                                        {BVPDetailText(LocalizedString::inTable(
                                            QStringLiteral("photosensitiveMitigation.footer"),
                                            QString::fromLatin1(kDisplayWXJTable)))}));
    } else {
        // An empty view fills the slot, so the rows after it keep the same index whether or not
        // this one is offered.
        rows.push_back(View());
    }
    rows.push_back(BVPSettingToggle("display.showWindowTitleIcons", m.showWindowTitlebarIcons,
                                    DisplayNavKeys::AX_SHOW_WINDOW_TITLEBAR_ICONS));
    rows.push_back(BVPSettingToggle("display.showToolbarButtonShapes", m.showToolbarButtonShapes,
                                    DisplayNavKeys::AX_SHOW_TOOLBAR_BUTTON_SHAPES));
    // The range is continuous from 0.0 to 1.0, and the marks' outer values have to equal its
    // bounds for the end labels to sit at the ends.
    const BVPSlider contrast{"display.contrast", DisplayNavKeys::AX_ENHANCE_CONTRAST, bind(m.displayContrast),
                             BVPClosedRange{0.0, 1.0}, std::nullopt, std::nullopt, std::nullopt,
                             displayEndMarks({0.17, 0.33, 0.5, 0.67, 0.83}, 0.0, "display.contrast.normal", 1.0,
                                             "display.contrast.maximum"),
                             {}, BVPPercentValueText, false};
    rows.push_back(BVPSettingSlider(contrast, m.displayContrast));
    return Section(std::move(rows));
}

// Both optional rows leave an empty view behind when they are not offered, so the section has
// three entries in every case. The text-size row dereferences fontsViewModel, which therefore must
// be set whenever offersTextSize() is true.
View displayTextSection(BVPDisplayViewModel& m, bool showMenuSizePicker) {
    std::vector<View> rows;
    rows.push_back(BVPDisplayViewVistra::offersTextSize() ? View(BVPFontsViewVistra{*m.fontsViewModel}) : View());
    if (showMenuSizePicker) {
        // Picker and explanation share one stack and so count as a single row of the section. The
        // stored values are 1 for the default size and 2 for the large one, not 0 and 1.
        rows.push_back(VStack{BVPSettingPicker("display.menuBarSize", m.menubarFontSize,
                                               {Option(LocalizedString("display.menuBarSize.default"), 1),
                                                Option(LocalizedString("display.menuBarSize.large"), 2)},
                                               DisplayNavKeys::AX_MENU_FONT_SIZE, PickerStyle::RadioGroup),
                              BVPDetailText("display.menuBarSize.info")}
                           .alignment(Alignment::Leading));
    } else {
        rows.push_back(View());
    }
    rows.push_back(BVPSettingToggle("display.prefersHorizontalTextLayout", m.prefersHorizontalTextLayout,
                                    DisplayNavKeys::AX_PREFERS_HORIZ_TEXT_LAYOUT));
    return Section(std::move(rows))
        .header(BVPSectionHeader("display.header.text", DisplayNavKeys::text, BVPSectionHeaderStyle::headline));
}

// Nests two inner sections, shake and size in the first and the colours in the second, under one
// outer section that carries the header and the appear and disappear hooks.
View displayPointerSection(BVPDisplayViewModel& m) {
    const BVPSlider size{"display.pointerSize", DisplayNavKeys::AX_CURSOR_SIZE, bind(m.pointerSize),
                         BVPClosedRange{1.0, 4.0}, std::nullopt, std::nullopt, std::nullopt,
                         displayEndMarks({1.5, 2.0, 2.5, 3.0, 3.5}, 1.0, "display.pointerSize.normal", 4.0,
                                         "display.pointerSize.large"),
                         {}, BVPTimesValueText, false};
    const View shake = BVPSettingToggle("display.shakePointer", m.findMyCursor, DisplayNavKeys::AX_FIND_CURSOR,
                                        {BVPDetailText("display.shakePointer.subtitle")});
    const View innerA = Section{shake, BVPSettingSlider(size, m.pointerSize)};
    // A colour well does not come from a BVPSetting helper, so its navigation key and its lock are
    // attached by hand here.
    const View outline = BVPLockedWhenForced(
        BVPID(ColorWell("display.pointerOutlineColor", bind(m.pointerOutlineColorVistra)),
              DisplayNavKeys::AX_POINTER_OUTLINE_COLOR),
        m.pointerOutlineColorVistra.canSet);
    const View fill = BVPLockedWhenForced(BVPID(ColorWell("display.pointerFillColor", bind(m.pointerFillColorVistra)),
                                                DisplayNavKeys::AX_POINTER_FILL_COLOR),
                                          m.pointerFillColorVistra.canSet);
    // The callbacks below run after this function has returned, so they capture a pointer to the
    // model rather than the local reference parameter.
    BVPDisplayViewModel* model = &m;
    // The label is empty text, which leaves the button alone in the row's content position.
    // Resetting goes through the delegate, and without one the press does nothing.
    const View reset = LabeledContent(LocalizedString::verbatim(QString()),
                                      BVPButton(DisplayNavKeys::AX_POINTER_RESET_COLOR, "display.pointerReset", [model] {
                                          if (auto* delegate = model->delegate()) delegate->cursorColorReset(nullptr);
                                      }));
    // The colours are kept together: forced, they say why once, under them.
    const bool coloursForced = !m.pointerOutlineColorVistra.canSet.get() || !m.pointerFillColorVistra.canSet.get();
    // coloursForced is true when either colour is forced, so one forced colour is enough for the
    // shared explanation, while each row is still locked by its own guard.
    const View innerB = Section(BVPExplainedOnceWhenForced(
        {outline, fill, BVPLockedWhenForced(reset, m.pointerFillColorVistra.canSet)}, coloursForced));
    return Section{Group{innerA, innerB}}
        .header(BVPSectionHeader("display.header.pointer", DisplayNavKeys::pointer, BVPSectionHeaderStyle::headline))
        .onAppear([model] {
            // The flag is raised before the colours are read and dropped when the section leaves
            // the screen, so it is already true while refresh() runs.
            model->pointerSectionShown = true;
            BVPDisplayViewVistra::loadPointerColors(*model);
        })
        .onDisappear([model] { model->pointerSectionShown = false; });
}

} // namespace

// Evaluated afresh on each call and not stored, unlike showMenuSizePicker, which the constructor
// fixes.
bool BVPDisplayViewVistra::offersTextSize() {
    return isFeatureEnabled(AccessibilityRuntimeFeatureFlag::CustomFonts) || BVShowAllPrefPaneUIForDebugging();
}

// The leading :: is needed: inside the class the member showMenuSizePicker hides the free function
// of the same name.
BVPDisplayViewVistra::BVPDisplayViewVistra(BVPDisplayViewModel& model)
    : model(model), showMenuSizePicker(::showMenuSizePicker()) {}

// Without a delegate this returns early and the model keeps the colours it has.
void BVPDisplayViewVistra::loadPointerColors(BVPDisplayViewModel& model) {
    if (!model.delegate()) return;
    // Read as the section shows; unchanged colours do not render the page again.
    model.pointerOutlineColorVistra.refresh();
    model.pointerFillColorVistra.refresh();
}

// A const method can still hand out a mutable model, because the member is a reference and
// constness does not reach through it.
View BVPDisplayViewVistra::body() const {
    BVPDisplayViewModel& m = model;
    return Group{
        displayGeneralSection(m),
        displayTextSection(m, showMenuSizePicker),
        displayPointerSection(m),
        Section{BVPDisplayColorFilterSection{m}}.header(
            BVPSectionHeader("display.header.colorFilters", DisplayNavKeys::colorFilters, BVPSectionHeaderStyle::headline)),
    };
}

// No target is returned while text size is not offered, since the row that the anchor would lead
// to is then not on the page.
std::optional<AnyNavKey> BVPDisplayViewVistra::deepLinkTarget(const QString& anchor) const {
    if (!offersTextSize()) return std::nullopt;
    return textSizeSheetsTarget(anchor);
}

// Tests the same condition as deepLinkTarget(), so an anchor that got no target opens no sheet
// either.
void BVPDisplayViewVistra::openDeepLink(const QString& anchor) const {
    if (offersTextSize()) openTextSizeSheets(*model.fontsViewModel, anchor);
}

BVPPageContent BVPDisplayViewVistra::content() const {
    // The lambdas capture this copy and not the this pointer: make() calls content() on a
    // temporary that is gone before the callbacks run. The copy still refers to the caller's
    // model.
    const BVPDisplayViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPDisplayViewVistra");
    content.body = [page] { return page.body(); };
    // The text-size row is built on fontsViewModel, not on the page model, so both are listed as
    // observed.
    content.observed = {&model, model.fontsViewModel};
    content.deepLinkTarget = [page](const QString& anchor) { return page.deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPDisplayViewVistra::make(BVPDisplayViewModel& model) {
    return BVPPanelView::make(BVPPanel::display, BVPDisplayViewVistra(model).content());
}

