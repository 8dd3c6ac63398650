#include "Controls/BVPID.h"

#include "Framework/NavigationModel.h"
#include "Platform/Log.h"
#include "Platform/Scheduler.h"
#include "Platform/Support/BVPreferences.h"
#include "Vistra/ScrollReader.h"

namespace {

// The reveal of the key now revealed: carried out, or waiting for a row.
struct PendingReveal {
    bool carriedOut = false;
    QString identity;  // the row waited for; empty: none
    const void* owner = nullptr;
    std::function<void()> lookAgain;
    quint64 serial = 0;  // tells one wait from the next
};

PendingReveal& pendingReveal() {
    static PendingReveal* pending = [] {
        auto* p = new PendingReveal;  // never released, like the navigation model
        NavigationModel& navigation = NavigationModel::shared();
        // Another key revealed, or the reveal ended: what waited is forgotten.
        navigation.elementKeyToReveal.onChange(&navigation, [p](const QString&) {
            const quint64 serial = p->serial;
            *p = PendingReveal{};
            p->serial = serial + 1;
        });
        return p;
    }();
    return *pending;
}

void forgetWait(PendingReveal& pending) {
    pending.identity.clear();
    pending.owner = nullptr;
    pending.lookAgain = nullptr;
    ++pending.serial;
}

// A keyed row appeared: when the reveal waits for it, it looks again on the
// next turn (the row laid out, the page's own focus given), unless the
// reveal moved on meanwhile.
void rowAppeared(const QString& identity) {
    PendingReveal& pending = pendingReveal();
    if (pending.identity.isEmpty() || pending.identity.compare(identity, Qt::CaseInsensitive) != 0) return;
    Platform::Scheduler::main().post([serial = pending.serial] {
        PendingReveal& now = pendingReveal();
        if (now.serial != serial || !now.lookAgain) return;
        const std::function<void()> lookAgain = std::move(now.lookAgain);
        forgetWait(now);
        lookAgain();
    });
}

} // namespace

void waitForRevealedRow(const QString& identity, const void* owner, std::function<void()> lookAgain) {
    PendingReveal& pending = pendingReveal();
    if (pending.carriedOut || identity.isEmpty()) return;
    forgetWait(pending);
    pending.identity = identity;
    pending.owner = owner;
    pending.lookAgain = std::move(lookAgain);
}

void revealedRowFound(const QString& identity) {
    PendingReveal& pending = pendingReveal();
    forgetWait(pending);
    if (identity.compare(NavigationModel::shared().elementKeyToReveal.get(), Qt::CaseInsensitive) == 0)
        pending.carriedOut = true;
}

void stopWaitingForRevealedRow(const void* owner) {
    PendingReveal& pending = pendingReveal();
    if (owner && pending.owner == owner) forgetWait(pending);
}

Vistra::View BVPID(const Vistra::View& row, const AnyNavKey& key) { return BVPID(row, key.text()); }

Vistra::View BVPID(const Vistra::View& row, const QString& keyString) {
    const QString lower = keyString.toLower();
    Vistra::View tagged = row.id(lower)
                              .navigationKey(keyString)
                              .onAppear([lower] { rowAppeared(lower); })
                              .onDisappear([lower] {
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
    if (proxy.scrollTo(key)) {
        revealedRowFound(key);
        return;
    }
    waitForRevealedRow(key, nullptr, [key, proxy] {
        if (NavigationModel::shared().elementKeyToReveal.get() == key) scrollTo(key, proxy, QStringLiteral("onRowAppear"));
    });
}
