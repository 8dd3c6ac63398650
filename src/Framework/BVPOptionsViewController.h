#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

class BVPModel;

// Base of every page controller: the settings-changed notification that makes
// the page re-read (stopped and restarted around the page's own writes),
// system-wide registrations, the re-read entry point with its locked-control
// hook, the host window, pane switching, companion launching, and the page
// view built through the page's view generator.
class BVPOptionsViewController : public QObject {
    Q_OBJECT
public:
    // Builds a page's declarative view around the given model; the caller owns it.
    using ViewGenerator = QWidget* (*)(QObject* model);

    explicit BVPOptionsViewController(QObject* parent = nullptr);
    ~BVPOptionsViewController() override;

    virtual void validateControls();
    virtual void updateLockedUI() {}
    virtual QString helpAnchorForCurrentState() const { return {}; }
    virtual bool settingsChangeRequiresLogout() const { return false; }
    virtual void revealFeatureID(std::uint64_t) {}
    virtual QObject* fieldEditorForObject(QObject*) { return nullptr; }
    // Pages answer their page model.
    virtual BVPModel* _model() const { return nullptr; }
    bool useVistra() const { return true; }

    QString notificationOfInterest() const { return _notificationOfInterest; }
    void setNotificationOfInterest(const QString& name);
    bool isListeningForChanges() const { return _listeningForChanges; }
    void startListeningForChanges();
    void stopListeningForChanges();

    // Pages override it, call the base first, then read their settings into
    // the model inside updateProgrammatically().
    virtual void readPreferences(QObject* sender);
    void registerForTessixNotifications(const QStringList& names);

    void switchToPanel(const QString& paneIdentifier);
    void switchToPanel(const QString& paneIdentifier, const QString& anchor);

    QWidget* window() const;
    QWidget* deepestWindow() const;

    void loadView();
    QWidget* view();
    QWidget* classicView() const { return _classicView; }
    ViewGenerator vistraViewGeneratorClass() const { return _generator; }
    void setVistraViewGeneratorClass(ViewGenerator generator) { _generator = generator; }

    void launchBinaryWithURL(const QString& path);
    void launchBinaryWithURLAndArguments(const QString& applicationPath, const QString& onboardingType);
    void launchBinaryWithIdentifier(const QString& identifier);

private:
    void addInterestObserver();

    bool _listeningForChanges = false;
    QString _notificationOfInterest;
    ViewGenerator _generator = nullptr;
    QPointer<QWidget> _vistraView;
    QPointer<QWidget> _classicView;
};
