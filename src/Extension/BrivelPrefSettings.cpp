#include "Extension/BrivelPrefSettings.h"

#include "Extension/BrivelPrefClass.h"
#include "Extension/BrivelPrefSearchGates.h"
#include "Framework/Host/SettingsHostProtocol.h"
#include "Pages/Display/DisplayNavKeys.h"
#include "Framework/NavigationModel.h"
#include "Framework/PageGates.h"
#include "Platform/Log.h"
#include "Platform/Scheduler.h"

BrivelPrefSettings& BrivelPrefSettings::shared() {
    static auto* settings = [] {
        auto* made = new BrivelPrefSettings(NavigationModel::shared());  // never released
        // Requests to open other panes go to this object's host.
        BrivelPrefClass::shared().setPaneSwitchSettings(made);
        return made;
    }();
    return *settings;
}

BrivelPrefSettings::BrivelPrefSettings(NavigationModel& model) : _model(model) {
    BVLOG_INFO() << "BrivelPrefs: init begin";
    BrivelPrefClass::shared();
    BVLOG_INFO() << "BrivelPrefs: init end";
}

const QHash<QString, BVPPanel>& BrivelPrefSettings::navigationTargets() const {
    if (!_navigationTargets) _navigationTargets = makeNavigationTargets();
    return *_navigationTargets;
}

QHash<QString, BVPPanel> BrivelPrefSettings::makeNavigationTargets() {
    QHash<QString, BVPPanel> targets;
    for (BVPPanel page : BVPPanel::allCases()) {
        targets.insert(page.rawValue().toLower(), page);
        targets.insert((QStringLiteral("AX_FEATURE_") + page.rawValue().toUpper()).toLower(), page);
        for (const AnyNavKey& key : BVPPanel::searchKeys(page)) targets.insert(key.text().toLower(), page);
    }
    // The text size's menu options are listed under a feature flag that may
    // change while the pane runs: their keys are known always, and whether
    // they are offered is asked when one is revealed.
    for (const AnyNavKey& key : anyKeys<MenuOptionsSheetNavKeys>())
        targets.insert(key.text().toLower(), BVPPanel::display);
    return targets;
}

void BrivelPrefSettings::willSelect(const std::function<void()>& completion) {
    BVLOG_INFO() << "BrivelPrefs: willSelect";
    _model.clearNavigationPath();
    if (completion) completion();
}

void BrivelPrefSettings::didUnselect() { BVLOG_INFO() << "BrivelPrefs: didUnselect"; }

void BrivelPrefSettings::revealElementForKey(const QString& key) {
    BVLOG_INFO() << "BrivelPrefs: revealElement: " << key;
    Platform::Scheduler::main().post([this, key] { revealOnMainQueue(key); });
}

std::optional<BVPPanel> BrivelPrefSettings::rerouteTarget(BVPPanel page) {
    switch (page) {
    case BVPPanel::hearingAids: return BVPPanel::audio;
    case BVPPanel::rtt: return BVPPanel::audio;
    case BVPPanel::systemTranscription: return BVPPanel::captions;
    case BVPPanel::personalVoice: return BVPPanel::liveSpeech;
    default: return std::nullopt;
    }
}

void BrivelPrefSettings::showUnavailable(const QString& key) {
    BVLOG_INFO() << "BrivelPrefs: " << key << " is not available on this device";
    _model.clearNavigationPath();
    if (_settingsHost) _settingsHost->settingUnavailable(key);
}

// The reveal before this one ends here, or with the new one's last step in
// the same turn: the page shown renders once, not once without the old
// reveal and again with the new one.
void BrivelPrefSettings::revealOnMainQueue(const QString& key) {
    const QString mapped = BrivelPrefClass::shared().mappedKey(key.toLower()).toLower();
    if (mapped.isEmpty() || mapped == QStringLiteral("general") || mapped == QStringLiteral("common")) {
        _model.endReveal();
        _model.clearNavigationPath();
        return;
    }
    const QString mainKey = mapped.section(u'.', 0, 0);
    const auto& targets = navigationTargets();
    const auto found = targets.constFind(mainKey);
    if (found == targets.constEnd()) {
        _model.endReveal();
        return;
    }

    // Gates are read now: a feature flag, the debug switch or a setting may
    // have changed since the pane started.
    BVPPanel target = *found;
    std::optional<BVPPanel> requested;
    const PageGateInputs gates = currentPageGateInputs();
    bool unavailable = false;
    QString shown = mapped;
    QString shownMain = mainKey;
    std::optional<AnyNavKey> deciding;
    if (!BrivelPrefSearchGates::isPageShown(target, gates)) {
        // A page hidden here leads to the page that stands in for it, if
        // that one shows; otherwise it is not available at all.
        const auto fallback = rerouteTarget(target);
        unavailable = !fallback || !BrivelPrefSearchGates::isPageShown(*fallback, gates);
        if (!unavailable) {
            requested = target;
            target = *fallback;
        }
    } else if (!BrivelPrefSearchGates::isKeyOffered(mainKey)) {
        unavailable = true;
    } else if ((deciding = BrivelPrefSearchGates::keyDecidingRow(mainKey))) {
        // Hidden by another setting of its page: the page shows that setting.
        shown = shownMain = deciding->text().toLower();
    }
    if (unavailable) {
        _model.endReveal();
        // On the next turn, like any reveal, so the latest request wins.
        Platform::Scheduler::main().post([this, key] { showUnavailable(key); });
        return;
    }
    Platform::Scheduler::main().post([this, mapped = shown, mainKey = shownMain, target, requested, key,
                                      deciding = deciding ? deciding->text() : QString()] {
        // A key revealed again changes twice, so its page scrolls to it again.
        _model.endReveal();
        // The main key first: a page acts on the change of the key at once,
        // and finds the sheet that holds it by the main key. So a page
        // already shown opens the sheet, and one about to show has it open
        // when it first renders.
        _model.elementKeyToRevealMain = mainKey;
        _model.elementKeyToReveal = mapped;
        const auto& path = _model.panelNavigationPath();
        if (path.empty() || path.front() != target) {
            BVLOG_INFO() << NavigationModel::pathLogLine({target});
            _model.setPanelNavigationPath({target});
        }
        if (requested) _model.panelRerouteOriginalPanel = requested;
        if (!deciding.isEmpty()) {
            BVLOG_INFO() << "BrivelPrefs: " << key << " does not show with the current " << deciding;
            if (_settingsHost) _settingsHost->settingNotShown(key, deciding);
        }
    });
}
