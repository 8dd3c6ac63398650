/*
 * Hosts a hue slider and keeps three things in step: the slider, the model's hue field and the
 * value assistive technology reads. A user's change goes from the slider to the field, and a
 * change of the field goes back to the slider. The accessible value is a snapshot, so each path
 * ends by exposing it again.
 */
#include "Pages/Display/HueSliderRepresentable.h"

#include "Controls/BVPSlider.h"
#include "Pages/Display/BVPHueSlider.h"
#include "Platform/Localization.h"
#include "Vistra/Accessibility.h"
#include "Vistra/Binding.h"
#include "Vistra/Hosted.h"

#include <QPointer>

namespace {
// What assistive technology reads: the hue in whole degrees ("90°"), set
// through the binding.
void hueSliderExposeValue(BVPHueSlider* slider, const Vistra::Binding<double>& hue) {
    // The setter below is kept by the accessibility layer and may be called after the slider is
    // deleted; the guarded pointer is then null and the call does nothing.
    const QPointer<BVPHueSlider> guarded(slider);
    Vistra::exposeRange(slider, {double(BVPHueSlider::kMinimumHue), double(BVPHueSlider::kMaximumHue), 1.0,
                                 double(slider->value()), BVPDegreesValueText(slider->value()),
                                 [guarded, hue](double degrees) {
                                     if (!guarded) return;
                                     // The cast drops the fraction, so 90.7 becomes 90.
                                     guarded->setValue(int(degrees));
                                 },
                                 BVPDegreesValueText});
}
} // namespace

Vistra::View HueSliderRepresentable::body() const {
    // The closure captures the field itself rather than this object, which may be gone when the
    // widget is made.
    Platform::Published<double>& field = hue;
    return Vistra::Hosted([&field] {
        auto* slider = new BVPHueSlider;
        slider->setObjectName(QStringLiteral("BVPHueSlider"));
        slider->setAccessibleName(Platform::localized("display.colorFilter.tint"));
        // Set before the handler is installed, so showing the stored hue is not reported as a
        // user's change.
        slider->setHue(field.get());
        const Vistra::Binding<double> binding = Vistra::bind(field);
        slider->valueDidChangeHandler = [slider, binding](double degrees) {
            binding.set(degrees);
            hueSliderExposeValue(slider, binding);
        };
        field.onChange(slider, [slider, binding](const double& degrees) {
            slider->setHue(degrees);
            hueSliderExposeValue(slider, binding);
        });
        hueSliderExposeValue(slider, binding);
        return slider;
    });
}
