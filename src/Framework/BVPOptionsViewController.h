#pragma once

#include "Framework/BVPModel.h"
#include "Framework/BVPOwnedWidget.h"
#include "Platform/ServicesBound.h"
#include "Platform/Subscription.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

class BVPModel;
class BrivelPref;

namespace Platform {
class PreferenceStore;
}

// Base of every page controller: the settings-changed notification that makes
// the page re-read (stopped and restarted around the page's own writes),
// system-wide registrations, the re-read entry point with its locked-control
// hook, the host window, pane switching, companion launching, and the page
// view, built by the page maker its page's entry gives it. The controller owns
// its views: whatever shows one hands it back when it goes first, and the
// controller deletes it when it goes.
//
// Its own observers are subscriptions: each ends on the centre it was
// registered with, so re-registering under newly installed services leaves
// nothing on the previous ones. When it goes it also removes every observer
// keyed by itself (those pages add) from the centres of the services it was
// made under, while those are still installed.
class BVPOptionsViewController : public QObject, public BVPStoredValuesShower {
    Q_OBJECT
public:
    // Builds the page around the given controller (its model, or the models
    // of the controllers it holds); the caller owns it. Page entries give
    // one (BVPPageEntry::makeAround): it is the same page the host shows.
    using PageMaker = QWidget* (*)(BVPOptionsViewController& controller);

    explicit BVPOptionsViewController(QObject* parent = nullptr);
    ~BVPOptionsViewController() override;

    // A controller made for the legacy pane: made as usual, then linked to
    // the pane (held weakly). The caller owns the result.
    template <class Controller>
    static std::unique_ptr<Controller> initWithBVPref(BrivelPref* pref) {
        auto controller = std::make_unique<Controller>();
        controller->setBrivelPref(pref);
        return controller;
    }
    // The legacy pane, or null: controllers the extension makes have none,
    // and the link clears when the pane goes.
    BrivelPref* brivelPref() const;
    void setBrivelPref(BrivelPref* pref);
    // The legacy pane's preference object; null without a pane.
    Platform::PreferenceStore* preferenceManager() const;
    // Forwarded to the legacy pane; nothing happens without one.
    void rebuildTabLoop();

    virtual void validateControls();
    virtual void updateLockedUI() {}
    virtual QString helpAnchorForCurrentState() const { return {}; }
    virtual bool settingsChangeRequiresLogout() const { return false; }
    virtual void revealFeatureID(std::uint64_t) {}
    virtual QObject* fieldEditorForObject(QObject*) { return nullptr; }
    // Pages answer their page model.
    virtual BVPModel* _model() const { return nullptr; }

    QString notificationOfInterest() const { return _notificationOfInterest; }
    void setNotificationOfInterest(const QString& name);
    bool isListeningForChanges() const { return _listeningForChanges; }
    void startListeningForChanges();
    void stopListeningForChanges();

    // Writes without hearing the change notification of the write itself:
    // stops listening, runs write, listens again. A write that answers false,
    // or during which the store refused a write (management forces its key,
    // the disk is full: however the writer reports it, if at all), was
    // refused: the page then shows what is stored (showStoredAfterRefusal()).
    // Answers whether it was written.
    template <class Write>
    bool writeQuietly(Write&& write) {
        const quint64 refusedBefore = BVFieldSupport::refusedWrites();
        bool written = true;
        {
            const NotListening quiet(*this);
            if constexpr (std::is_void_v<std::invoke_result_t<Write&>>) write();
            else written = bool(write());
        }
        written = written && BVFieldSupport::refusedWrites() == refusedBefore;
        if (!written) showStoredOnce();
        return written;
    }

    // Stores what reading found and shows (a value kept within its range, a
    // fallback, a repair): a write-back of the store, listening stopped
    // around it as in writeQuietly(). A refusal is logged, never told as the
    // user's change, and brings no read again: the page shows what is
    // stored, and the store tries the file's write-backs again only once the
    // user or another writer changes it, so reading never loops.
    void writeBack(const std::function<void()>& write);

    // A message of the model made a write the store refused: the page shows
    // what is stored (showStoredAfterRefusal()).
    void showStoredValuesAfterRefusal() override { showStoredOnce(); }

    // Pages override it, call the base first, then read their settings into
    // the model inside updateProgrammatically().
    virtual void readPreferences(QObject* sender);
    void registerForTessixNotifications(const QStringList& names);

    void switchToPanel(const QString& paneIdentifier);
    void switchToPanel(const QString& paneIdentifier, const QString& anchor);

    QWidget* window() const;
    QWidget* deepestWindow() const;

    // Makes the classic view (an empty widget a controller without a page
    // maker fills) and listens again.
    void loadView();
    // The page view, built on first use by the page maker, else the classic
    // view; reads the preferences each time.
    QWidget* view();
    QWidget* classicView() const { return _classicView; }
    // The page view built so far (the page maker's before the classic one),
    // without building or reading anything; null before view().
    QWidget* loadedView() const { return _vistraView ? _vistraView.data() : _classicView.data(); }
    // What view() builds the page with; without one (or when it builds
    // none) view() answers the classic view.
    PageMaker pageMaker() const { return _pageMaker; }
    void setPageMaker(PageMaker maker) { _pageMaker = maker; }

    // Each answers whether an application was started (false when nothing
    // opened, so a page can say so).
    bool launchBinaryWithURL(const QString& path);
    bool launchBinaryWithURLAndArguments(const QString& applicationPath, const QString& onboardingType);
    // The application registered under identifier, else the fixed path of
    // the screen reader's utility or a tutorial (posting its onboarding name).
    bool launchBinaryWithIdentifier(const QString& identifier);

protected:
    // What writeQuietly() stops and starts again: the notification of
    // interest. A page that listens to more notifications overrides both.
    virtual void stopListening() { stopListeningForChanges(); }
    virtual void startListening() { startListeningForChanges(); }
    // Listening stopped while it lives (writeQuietly, writeBack).
    struct NotListening {
        explicit NotListening(BVPOptionsViewController& page) : page(page) { page.stopListening(); }
        ~NotListening() { page.startListening(); }
        NotListening(const NotListening&) = delete;
        NotListening& operator=(const NotListening&) = delete;
        BVPOptionsViewController& page;
    };
    // After a refused write: read the page again. A page that re-reads only
    // part of itself, or later, overrides it.
    virtual void showStoredAfterRefusal() { readPreferences(nullptr); }

private:
    // showStoredAfterRefusal(), unless it is running already: a write refused
    // while the page reads again (a write-back) does not start another read,
    // so a refusal never loops.
    void showStoredOnce() {
        if (_showingStored) return;
        _showingStored = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{_showingStored};
        showStoredAfterRefusal();
    }
    void addInterestObserver();
    // Listens to the notification of interest afresh (the view is loading).
    void listenAgain();

    Platform::ServicesBinding _services;
    Platform::Subscription _interest;
    std::map<QString, Platform::Subscription> _systemWide;
    bool _listeningForChanges = false;
    bool _showingStored = false;
    QPointer<BrivelPref> _brivelPref;
    QString _notificationOfInterest;
    PageMaker _pageMaker = nullptr;
    // The controller's own, wherever they are shown (BVPOwnedWidget).
    BVPOwnedWidget<QWidget> _vistraView;
    BVPOwnedWidget<QWidget> _classicView;
};
