#pragma once

#include "Platform/Scheduler.h"

#include <QPointer>
#include <QWidget>

namespace Vistra {

// A rounded ring in the accent colour drawn around a row. flash() shows it
// at full opacity and fades it out linearly over three seconds on the main
// scheduler.
//
// The ring object lives inside the row (it goes with it) and stays hidden;
// the ring itself is drawn by an outline placed over the nearest container
// with room around the row, its outer edge kOutset outside the row's edges,
// so it never crosses the row's text or its control (it may cross the rows
// beside it while it fades). It follows the row while it shows.
class HighlightRing final : public QWidget {
public:
    static constexpr int kFadeMs = 3000;
    static constexpr int kTickMs = 50;
    // How far outside the row the ring's outer edge lies, and its width.
    static constexpr int kOutset = 9;
    static constexpr int kLineWidth = 3;
    // The ring object's name among the row's children.
    static constexpr const char* kObjectName = "vistraHighlightRing";

    explicit HighlightRing(QWidget* row);
    ~HighlightRing() override;

    void flash();
    void setOpacity(double opacity);
    double opacity() const { return _opacity; }
    // Where the ring is drawn, in the coordinates of the row's window (empty
    // while it is not drawn).
    QRect drawnRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Outline;
    void stop();
    void place();

    QWidget* _row;
    QPointer<Outline> _outline;
    double _opacity = 0;
    bool _placing = false;
    std::int64_t _start = 0;
    Platform::Scheduler::TimerId _timer = 0;
};

} // namespace Vistra
