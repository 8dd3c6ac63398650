#pragma once

#include "Platform/Observable.h"
#include "Support/PageTestSupport.h"
#include "Support/TestServices.h"
#include "Vistra/Inspector.h"
#include "Vistra/Vistra.h"

#include <QColor>
#include <QUndoStack>
#include <memory>

// A small page model and a fixture that hosts a view tree on screen
// (offscreen platform) under the test scheduler.
class SampleModel : public Platform::ObservableObject {
public:
    Platform::Published<bool> invert{this, false};
    Platform::Published<bool> contrast{this, false};
    Platform::Published<bool> transparency{this, false};
    Platform::Published<bool> showRow{this, true};
    Platform::Published<bool> locked{this, false};
    Platform::Published<bool> showSheet{this, false};
    Platform::Published<bool> showAlert{this, false};
    Platform::Published<QString> name{this, QString()};
    Platform::Published<double> level{this, 0.5};
    Platform::Published<int> mode{this, 0};
};

// A colour that reads as red: hue near 0, clearly saturated.
inline bool looksRed(const QColor& colour) {
    const int hue = colour.hslHue();
    return (hue <= 15 || hue >= 345) && colour.hslSaturationF() > 0.4f;
}

class VistraTest : public ServicesTest {
protected:
    Vistra::HostingWidget& host(Vistra::HostingWidget::Body body, bool show = true) {
        _host = std::make_unique<Vistra::HostingWidget>(std::move(body), std::vector<Platform::ObservableObject*>{&model});
        _host->setUndoStack(&undo);
        _host->resize(400, 600);
        if (show) _host->show();
        scheduler().runUntilIdle();
        return *_host;
    }
    Vistra::Inspector inspect() { return Vistra::Inspector(*_host); }
    // A delay slider on model.level (0–250 in steps of 25) that shows its
    // value as whole seconds ("7 s"), keyed "DELAY", set to 175.
    void hostDelaySlider() {
        host([this] {
            Vistra::SliderOptions options{.minimum = 0, .maximum = 250, .step = 25};
            options.valueText = [](double v) { return QStringLiteral("%1 s").arg(int(v / 25)); };
            return Vistra::Slider("slider.delay", Vistra::bind(model.level), options).navigationKey("DELAY");
        });
        model.level = 175;
        settle();
    }

    SampleModel model;
    QUndoStack undo;
    std::unique_ptr<Vistra::HostingWidget> _host;

    void TearDown() override { _host.reset(); }
};
