#pragma once

#include "Platform/Scheduler.h"

#include <QWidget>

namespace Vistra {

// A rounded ring in the accent colour drawn over a row. flash() shows it at
// full opacity and fades it out linearly over three seconds on the main
// scheduler.
class HighlightRing final : public QWidget {
public:
    static constexpr int kFadeMs = 3000;
    static constexpr int kTickMs = 50;

    explicit HighlightRing(QWidget* row);
    ~HighlightRing() override;

    void flash();
    void setOpacity(double opacity);
    double opacity() const { return _opacity; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop();
    double _opacity = 0;
    std::int64_t _start = 0;
    Platform::Scheduler::TimerId _timer = 0;
};

} // namespace Vistra
