#pragma once

#include "Extension/Legacy/BrivelPrefLegacyPane.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

// A classic settings host for the legacy pane: a window showing the pane's
// view that sends mainViewDidLoad and willSelect when it opens, asks
// shouldUnselect when closed (an unselect-later keeps the window open until
// the pane replies), then sends willUnselect; it passes reveal requests on.
class LegacyTestHost : public QWidget {
public:
    explicit LegacyTestHost(BrivelPrefLegacyPane& pane) : _pane(pane) {
        setObjectName(QStringLiteral("LEGACY_TEST_HOST"));
        setWindowTitle(QStringLiteral("Accessibility"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pane.mainView());
        QObject::connect(&pane, &BrivelPrefLegacyPane::replyToShouldUnselect, this, [this](bool leave) {
            _waitingForReply = false;
            _lastReply = leave;
            if (leave) finishClosing();
        });
    }
    ~LegacyTestHost() override {
        // The pane's view is the pane's.
        if (_pane.mainView()) _pane.mainView()->setParent(nullptr);
    }

    void open() {
        resize(BVPLegacyPaneWidth, 560);
        show();
        _pane.mainViewDidLoad();
        _pane.willSelect();
    }
    // The host's reveal request (a legacy anchor).
    void reveal(const QString& key) { _pane.revealElementForKey(key); }
    bool waitingForReply() const { return _waitingForReply; }
    std::optional<bool> lastReply() const { return _lastReply; }
    bool closedByPane() const { return _closed; }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (_closing) {
            event->accept();
            return;
        }
        if (_pane.shouldUnselect() == BrivelPrefLegacyPane::UnselectReply::later) {
            _waitingForReply = true;
            event->ignore();
            return;
        }
        _pane.willUnselect();
        _closed = true;
        event->accept();
    }

private:
    void finishClosing() {
        _pane.willUnselect();
        _closed = true;
        _closing = true;
        close();
        _closing = false;
    }

    BrivelPrefLegacyPane& _pane;
    bool _waitingForReply = false;
    bool _closing = false;
    bool _closed = false;
    std::optional<bool> _lastReply;
};
