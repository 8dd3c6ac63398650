/*
 * Builds the motion page from the shared model and answers links that point into its motion-cues
 * sheet. The page keeps no state of its own: rows are bound to the model's fields, and whether the
 * sheet is open lives in showMotionCuesSheet, which the appearance button and a deep link both set
 * and the sheet is bound to. The closures handed to the panel refer to that one model, so it has
 * to outlive them.
 */
#include "Pages/Display/BVPMotionViewVistra.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Pages/Display/MotionNavKeys.h"
#include "Pages/Display/BVPMotionCuesSheet.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;

namespace {
// The appearance sheet, its button and its keys show wherever motion cues
// do: the sheet reads the appearance as it shows, whatever the model read.
bool anchorsMotionCuesSheet(const BVPMotionViewModel& m, const QString& anchor) {
    return m.motionCuesAllowed.get() && navKeyForAnchor<MotionCuesSheetNavKeys>(anchor).has_value();
}
} // namespace

View BVPMotionViewVistra::body() const {
    BVPMotionViewModel& m = model;
    const View general = Section{
        BVPSettingToggle("display.reduceMotion", m.reduceMotion, MotionNavKeys::AX_REDUCE_MOTION),
        BVPSettingToggle("display.animatedImages", m.animatedImages, MotionNavKeys::AX_ANIMATED_IMAGES),
        BVPSettingToggle("display.preferNonBlinkingCursor", m.preferNonBlinkingCursor,
                         MotionNavKeys::AX_REDUCE_CURSOR_MODULATION),
    };
    // The sheet hangs on the switch built below, so leaving here also keeps the sheet from
    // appearing, whatever showMotionCuesSheet holds.
    if (!m.motionCuesAllowed) return Group{general};
    const View cuesToggle =
        Group{BVPSettingToggle("display.motionCues", m.motionCuesEnabled, MotionNavKeys::AX_MOTION_CUES,
                               {Text(LocalizedString("display.motionCues.info"))
                                    .foregroundStyle(Foreground::Secondary)
                                    .font(Font::Subheadline)})}
            .sheet(bind(m.showMotionCuesSheet), [&m] { return View(BVPMotionCuesSheet{m}); },
                   SheetOptions{.allowsQuit = true});
    const View appearance = BVPButton(MotionNavKeys::AX_MOTION_CUES_CUSTOMIZE, "display.motionCues.appearance",
                                      [&m] { m.showMotionCuesSheet = true; });
    return Group{general, Section{cuesToggle, appearance}};
}

std::optional<AnyNavKey> BVPMotionViewVistra::deepLinkTarget(const QString& anchor) const {
    if (!anchorsMotionCuesSheet(model, anchor)) return std::nullopt;
    // The sheet's rows are not in the page's own body, so AX_MOTION_CUES_SIZE, say, leads to the
    // switch that carries the sheet; a page key such as AX_REDUCE_MOTION has already returned none
    // above.
    return AnyNavKey(MotionNavKeys::AX_MOTION_CUES);
}

void BVPMotionViewVistra::openDeepLink(const QString& anchor) const {
    if (anchorsMotionCuesSheet(model, anchor)) model.showMotionCuesSheet = true;
}

BVPPageContent BVPMotionViewVistra::content() const {
    // Copied by value because make calls this on a temporary that is gone once make returns; the
    // copy still refers to the same model.
    const BVPMotionViewVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPMotionViewVistra");
    content.body = [page] { return page.body(); };
    content.observed = {&model};
    content.deepLinkTarget = [page](const QString& anchor) { return page.deepLinkTarget(anchor); };
    content.openDeepLink = [page](const QString& anchor) { page.openDeepLink(anchor); };
    return content;
}

Vistra::HostingWidget* BVPMotionViewVistra::make(BVPMotionViewModel& model) {
    return BVPPanelView::make(BVPPanel::motion, BVPMotionViewVistra{model}.content());
}
