#include "Extension/BrivelPrefSettings.h"

#include "Extension/BrivelPrefClass.h"
#include "Framework/NavigationModel.h"
#include "Framework/PageGates.h"
#include "Platform/Log.h"
#include "Platform/Scheduler.h"

BrivelPrefSettings& BrivelPrefSettings::shared() {
    static auto* settings = new BrivelPrefSettings(NavigationModel::shared());  // never released
    return *settings;
}

BrivelPrefSettings::BrivelPrefSettings(NavigationModel& model) : _model(model) {
    BVLOG_INFO() << "BrivelPrefs: init begin";
    for (BVPPanel page : BVPPanel::allCases()) {
        _navigationTargets.insert(page.rawValue().toLower(), page);
        _navigationTargets.insert((QStringLiteral("AX_FEATURE_") + page.rawValue().toUpper()).toLower(), page);
        BrivelPrefClass::shared();
        for (const AnyNavKey& key : BVPPanel::searchKeys(page)) _navigationTargets.insert(key.text().toLower(), page);
    }
    BVLOG_INFO() << "BrivelPrefs: init end";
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
    const PageGateInputs in = currentPageGateInputs();
    switch (page) {
    case BVPPanel::hearingAids: return PageGates::hearingDevices(in) ? std::nullopt : std::optional(BVPPanel(BVPPanel::audio));
    case BVPPanel::rtt: return PageGates::rtt(in) ? std::nullopt : std::optional(BVPPanel(BVPPanel::audio));
    case BVPPanel::systemTranscription:
        return PageGates::systemTranscription(in) ? std::nullopt : std::optional(BVPPanel(BVPPanel::captions));
    case BVPPanel::personalVoice:
        return PageGates::personalVoice(in) ? std::nullopt : std::optional(BVPPanel(BVPPanel::liveSpeech));
    default: return std::nullopt;
    }
}

void BrivelPrefSettings::revealOnMainQueue(const QString& key) {
    _model.elementKeyToReveal = QString();
    _model.elementKeyToRevealMain = QString();
    _model.panelRerouteOriginalPanel = std::nullopt;

    const QString mapped = BrivelPrefClass::shared().mappedKey(key.toLower()).toLower();
    if (mapped.isEmpty() || mapped == QStringLiteral("general") || mapped == QStringLiteral("common")) {
        _model.clearNavigationPath();
        return;
    }
    const QString mainKey = mapped.section(u'.', 0, 0);
    const auto found = _navigationTargets.constFind(mainKey);
    if (found == _navigationTargets.constEnd()) return;

    BVPPanel target = *found;
    std::optional<BVPPanel> requested;
    if (const auto fallback = rerouteTarget(target)) {
        requested = target;
        target = *fallback;
    }
    Platform::Scheduler::main().post([this, mapped, mainKey, target, requested] {
        _model.elementKeyToReveal = mapped;
        _model.elementKeyToRevealMain = mainKey;
        const auto& path = _model.panelNavigationPath();
        if (path.empty() || path.front() != target) {
            BVLOG_INFO() << NavigationModel::pathLogLine({target});
            _model.setPanelNavigationPath({target});
        }
        if (requested) _model.panelRerouteOriginalPanel = requested;
    });
}
