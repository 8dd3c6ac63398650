#include "Extension/BrivelPrefSettings.h"

#include "Extension/BrivelPrefClass.h"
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
    _services.follow();
    _navigationTargets = makeNavigationTargets();
    BVLOG_INFO() << "BrivelPrefs: init end";
}

const QHash<QString, BVPPanel>& BrivelPrefSettings::navigationTargets() const {
    // Built as the object is made. Other services installed since (a test's,
    // standing for a new process) build it again.
    if (_services.follow()) _navigationTargets = makeNavigationTargets();
    return _navigationTargets;
}

QHash<QString, BVPPanel> BrivelPrefSettings::makeNavigationTargets() {
    QHash<QString, BVPPanel> targets;
    for (BVPPanel page : BVPPanel::allCases()) {
        targets.insert(page.rawValue().toLower(), page);
        targets.insert((QStringLiteral("AX_FEATURE_") + page.rawValue().toUpper()).toLower(), page);
        for (const AnyNavKey& key : BVPPanel::searchKeys(page)) targets.insert(key.text().toLower(), page);
    }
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

// A page this device hides, where another page stands in for it; gates are
// read at each reveal (a feature flag or the debug switch may have changed
// since the pane started).
std::optional<BVPPanel> BrivelPrefSettings::rerouteTarget(BVPPanel page) {
    static const struct {
        BVPPanel::Value page;
        bool (*shown)(const PageGateInputs&);
        BVPPanel::Value standIn;
    } standIns[] = {
        {BVPPanel::hearingAids, &PageGates::hearingDevices, BVPPanel::audio},
        {BVPPanel::rtt, &PageGates::rtt, BVPPanel::audio},
        {BVPPanel::systemTranscription, &PageGates::systemTranscription, BVPPanel::captions},
        {BVPPanel::personalVoice, &PageGates::personalVoice, BVPPanel::liveSpeech},
    };
    for (const auto& s : standIns)
        if (page == s.page) return s.shown(currentPageGateInputs()) ? std::nullopt : std::optional<BVPPanel>(s.standIn);
    return std::nullopt;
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
    BVPPanel target = *found;
    std::optional<BVPPanel> requested;
    if (const auto standIn = rerouteTarget(target)) {
        requested = target;
        target = *standIn;
    }
    Platform::Scheduler::main().post([this, mapped, mainKey, target, requested] {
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
    });
}
