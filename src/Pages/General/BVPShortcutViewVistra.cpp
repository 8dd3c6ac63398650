/*
 * Builds the accessibility-shortcut page: a description above a list of check boxes, one per row
 * of the model. Ticking a box calls setEnabled on its row, which tells the controller, and the box
 * reads its state back from the same row. make wraps content, whose closure runs body on a copy of
 * the page, so each build lists the rows the model holds at that moment.
 */
#include "Pages/General/BVPShortcutViewVistra.h"

#include "Controls/BVPSettingRows.h"
#include "Framework/BVPPanel.h"
#include "Framework/BVPUtilities.h"
#include "Pages/General/ShortcutNavKeys.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVShortcutExposedFeatures.h"
#include "Vistra/List.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"
#include "Vistra/Toggle.h"

using namespace Vistra;

View BVPShortcutViewVistra::body() const {
    BVPShortcutViewModel& m = model;
    // Both texts go into one arg call, which fills the places in a single pass: a percent sign and
    // digit inside the help text is not mistaken for the second place.
    const View description =
        Text(verbatim(BVPLOCSTR("shortcut.description.withTableDescription")
                          .arg(m.activationHelpString.get(), m.tableLabelString.get())))
            .foregroundStyle(Foreground::Secondary)
            .font(Font::Subheadline)
            .navigationKey(rawValue(ShortcutNavKeys::AX_SHORTCUT_DESC));
    // While management forces the list, each feature's check box is locked
    // and says why to assistive technology and in its tooltip; the reason
    // shows once, under the list.
    const bool forced = BVPreferenceIsForced(QString::fromLatin1(BVAXShortcutExposedFeatures));
    std::vector<View> rows;
    for (const std::shared_ptr<BVPShortcutEntryModel>& entry : m.shortcutEntries.get()) {
        // The binding's closures share ownership of the row, so they still act on a live object
        // after the controller has replaced shortcutEntries with a new list.
        const std::shared_ptr<BVPShortcutEntryModel> row = entry;
        const QString title = row->localizedFeatureTitle.get();
        const Binding<bool> enabled = Binding<bool>(&m, [row] { return row->enabled(); },
                                                    [row](const bool& on) { row->setEnabled(on); })
                                          .undoable(title);
        // Rows are identified by feature ID, not position, so a box stays with its feature when
        // the list is reordered or shortened. The navigation key is built from the same ID: zoom
        // would give AX_zoom.
        rows.push_back(BVPLockedControl(View(Toggle(verbatim(title), enabled))
                                            .toggleStyle(ToggleStyle::Checkbox)
                                            .navigationKey(QStringLiteral("AX_") + row->featureID.get()),
                                        forced)
                           .id(row->featureID.get()));
    }
    const View list = View(List(std::move(rows)))
                          .accessibilityLabel(verbatim(m.tableLabelString.get()))
                          .navigationKey(rawValue(ShortcutNavKeys::AX_SHORTCUT_FEATURES));
    // "AX_feature" is a search key only: no row carries it.
    return View(Section{description, BVPLockedWhenForced(list, forced)});
}

BVPPageContent BVPShortcutViewVistra::content() const {
    const BVPShortcutViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPShortcutViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    return content;
}

Vistra::HostingWidget* BVPShortcutViewVistra::make(BVPShortcutViewModel& model) {
    return BVPPanelView::make(BVPPanel::shortcut, BVPShortcutViewVistra{model}.content());
}
