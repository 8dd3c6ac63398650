#pragma once

#include <QPointer>
#include <QWidget>

namespace Platform::Dictation {

// The dictation framework's own command-preferences view, one per
// services. None exists on this machine: it has no view unless a test
// gives it one, and show and hide are only counted.
class DictationCommandPreferencesViewController {
public:
    static DictationCommandPreferencesViewController& shared();

    QWidget* view() const { return _view; }
    void setView(QWidget* view) { _view = view; }
    void show() { ++_shows; }
    void hide() { ++_hides; }
    int showCount() const { return _shows; }
    int hideCount() const { return _hides; }

private:
    QPointer<QWidget> _view;
    int _shows = 0;
    int _hides = 0;
};

} // namespace Platform::Dictation
