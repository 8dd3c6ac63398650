#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"

#include "Platform/MotionTracker.h"
#include "Platform/Support/BVHeadMouseExpressions.h"

#include <mutex>

namespace {

QList<QVariant> cameraOptionsNumbers(const QList<unsigned>& codes) {
    QList<QVariant> numbers;
    numbers.reserve(codes.size());
    for (unsigned code : codes) numbers.append(QVariant::fromValue(code));
    return numbers;
}

Platform::BVExpressionConfiguration cameraOptionsCurrentConfiguration() {
    return BVHeadMouseExpressionConfiguration().value_or(Platform::BVMotionTracker::defaultExpressionConfiguration());
}

} // namespace

QList<QVariant> BVPCameraOptionsWindowController::supportedExpressions() {
    static std::once_flag once;
    static QList<QVariant> expressions;
    std::call_once(once, [] {
        expressions = cameraOptionsNumbers(Platform::BVMotionTracker::current().supportedExpressions());
    });
    return expressions;
}

QList<QVariant> BVPCameraOptionsWindowController::supportedExpressionSensitivitiesAscending() {
    static std::once_flag once;
    static QList<QVariant> sensitivities;
    std::call_once(once, [] {
        sensitivities = cameraOptionsNumbers(Platform::BVMotionTracker::supportedSensitivitiesAscending());
    });
    return sensitivities;
}

unsigned BVPCameraOptionsWindowController::sensitivityForFacialExpression(unsigned expression) {
    return cameraOptionsCurrentConfiguration().sensitivityFor(expression);
}

void BVPCameraOptionsWindowController::setSensitivity(unsigned sensitivity, unsigned expression) {
    Platform::BVExpressionConfiguration configuration = cameraOptionsCurrentConfiguration();
    if (expression < Platform::kBVFacialExpressionFirst || expression > Platform::kBVFacialExpressionLast) return;
    if (configuration.sensitivityFor(expression) == sensitivity) return;
    configuration.setSensitivity(expression, sensitivity);
    BVHeadMouseSetExpressionConfiguration(configuration);
}
