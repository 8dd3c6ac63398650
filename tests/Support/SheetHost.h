#pragma once

#include "Platform/Observable.h"
#include "Support/PageTestSupport.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <QSize>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A window whose one button presents a sheet, as the page that offers the
// sheet does, shown offscreen (500 by 300 at first) under the test
// scheduler. Each presentation starts from a fresh State, made when the
// sheet is shown after the last one was forgotten, as the sheet's own does.
//
//   SheetHost<MySheet::State> host{"Options…", &MySheet::content};
//   Vistra::Inspector sheet = host.open();
template <class State>
class SheetHost {
public:
    using Content = std::function<Vistra::View(State&)>;

    // buttonKey, when given, is the navigation key of the button.
    SheetHost(const char* buttonTitle, Content content, QString buttonKey = {})
        : _title(buttonTitle), _content(std::move(content)), _buttonKey(std::move(buttonKey)) {}
    ~SheetHost() { reset(); }

    // Opens the sheet and answers its inspector; windowSize, when given, is
    // the size of the window it is shown over.
    Vistra::Inspector open(std::optional<QSize> windowSize = std::nullopt) {
        if (!_window) {
            _window = std::make_unique<Vistra::HostingWidget>(
                [this] {
                    Vistra::View button = Vistra::Button(_title, [this] { _presenter.showing = true; });
                    if (!_buttonKey.isEmpty()) button = button.navigationKey(_buttonKey);
                    return button.sheet(Vistra::bind(_presenter.showing),
                                        [this] {
                                            if (!_state) _state = std::make_unique<State>();
                                            return _content(*_state);
                                        },
                                        Vistra::SheetOptions{true, {}});
                },
                std::vector<Platform::ObservableObject*>{&_presenter});
            _window->setUndoStack(&_undo);
            _window->resize(500, 300);
            _window->show();
        }
        if (windowSize) _window->resize(*windowSize);
        _presenter.showing = true;
        settle();
        return Vistra::Inspector(*_window).sheet();
    }
    bool isOpen() const { return _window && Vistra::Inspector(*_window).sheet().isOpen(); }
    // Closes the sheet as a page leaving would, without Done; its state goes.
    void closeWithoutDone() {
        _presenter.showing = false;
        settle();
        forgetClosedSheet();
    }
    // After the sheet closed (Done), its state goes as the sheet's own does.
    void forgetClosedSheet() { _state.reset(); }
    State& state() { return *_state; }
    // The window goes before the state it shows.
    void reset() {
        _window.reset();
        _state.reset();
    }

private:
    class Presenter : public Platform::ObservableObject {
    public:
        Platform::Published<bool> showing{this, false};
    };

    const char* _title;
    Content _content;
    QString _buttonKey;
    Presenter _presenter;
    QUndoStack _undo;
    std::unique_ptr<State> _state;
    std::unique_ptr<Vistra::HostingWidget> _window;
};
