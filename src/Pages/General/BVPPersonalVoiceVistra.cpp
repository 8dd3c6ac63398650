/*
 * Shows a single notice when the page gate allows it, and an empty view otherwise. make passes
 * content to the panel view, and its closure calls body, so the gate is asked on each build and
 * not once when the page is made.
 */
#include "Pages/General/BVPPersonalVoiceVistra.h"

#include "Framework/BVPPanel.h"
#include "Pages/General/PersonalVoiceNavKeys.h"
#include "Framework/NavKeys/NavKey.h"
#include "Framework/PageGates.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;

namespace {
// The voice-banking manager: this machine cannot create personal voices, and
// the view says so.
View voiceBankingManagerView() {
    // The key sits on the text itself, which gives a search for personal voices something to land
    // on.
    return Section{Text(LocalizedString("personalVoice.unavailable"))
                       .navigationKey(rawValue(PersonalVoiceNavKeys::AX_PERSONAL_VOICES))};
}
} // namespace

View BVPPersonalVoiceVistra::body() const {
    if (!PageGates::personalVoice(currentPageGateInputs())) return View();
    return voiceBankingManagerView();
}

BVPPageContent BVPPersonalVoiceVistra::content() const {
    const BVPPersonalVoiceVistra page = *this;
    BVPPageContent content;
    content.typeName = QStringLiteral("BVPPersonalVoiceVistra");
    content.body = [page] { return page.body(); };
    return content;
}

Vistra::HostingWidget* BVPPersonalVoiceVistra::make() {
    return BVPPanelView::make(BVPPanel::personalVoice, BVPPersonalVoiceVistra{}.content());
}
