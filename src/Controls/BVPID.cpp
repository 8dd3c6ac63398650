#include "Controls/BVPID.h"

#include "Framework/NavigationModel.h"
#include "Platform/Log.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/ScrollReader.h"

Vistra::View BVPID(const Vistra::View& row, const AnyNavKey& key) { return BVPID(row, key.text()); }

Vistra::View BVPID(const Vistra::View& row, const QString& keyString) {
    const QString lower = keyString.toLower();
    Vistra::View tagged = row.id(lower).navigationKey(keyString).onDisappear([lower] {
        auto& model = NavigationModel::shared();
        if (model.elementKeyToReveal.get() == lower) model.endReveal();
    });
    // Only the revealed row asks whether the highlight is on: a page renders
    // every keyed row, and the setting is a read of the preference store.
    if (NavigationModel::shared().elementKeyToReveal.get() != lower) return tagged;
    return tagged.highlight(BVPrefPaneHighlightSearchResult());
}

void scrollTo(const QString& key, const Vistra::ScrollProxy& proxy, const QString& trigger) {
    if (key.isEmpty()) return;
    Platform::logWrite(Platform::LogLevel::Debug, Platform::logBrivel(),
                       QStringLiteral("BrivelPrefs: Sheet %1 scrollTo %2").arg(trigger, key),
                       "scroll(to:scrollViewProxy:trigger:)", "BVPSharedUI", 0);
    proxy.scrollTo(key);
}
