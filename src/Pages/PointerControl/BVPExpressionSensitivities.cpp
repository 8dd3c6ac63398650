/*
 * Answers the tracker's expression and sensitivity codes as QVariant lists, and reads and changes
 * the sensitivity of one expression. The two lists are filled once and copied out; the sensitivity
 * calls fetch the configuration anew each time.
 */
#include "Pages/PointerControl/BVPExpressionSensitivities.h"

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

QList<QVariant> BVPExpressionSensitivities::supportedExpressions() {
    static std::once_flag once;
    static QList<QVariant> expressions;
    // Callers that arrive during the first call wait here until the list is filled, so none
    // returns a half-built one.
    std::call_once(once, [] {
        expressions = cameraOptionsNumbers(Platform::BVMotionTracker::current().supportedExpressions());
    });
    return expressions;
}

QList<QVariant> BVPExpressionSensitivities::supportedExpressionSensitivitiesAscending() {
    static std::once_flag once;
    static QList<QVariant> sensitivities;
    std::call_once(once, [] {
        sensitivities = cameraOptionsNumbers(Platform::BVMotionTracker::supportedSensitivitiesAscending());
    });
    return sensitivities;
}

unsigned BVPExpressionSensitivities::sensitivityForFacialExpression(unsigned expression) {
    return cameraOptionsCurrentConfiguration().sensitivityFor(expression);
}

void BVPExpressionSensitivities::setSensitivity(unsigned sensitivity, unsigned expression) {
    // Starts from the whole configuration so the other expressions keep their values; with none
    // stored, the first change stores the defaults along with it.
    Platform::BVExpressionConfiguration configuration = cameraOptionsCurrentConfiguration();
    if (expression < Platform::kBVFacialExpressionFirst || expression > Platform::kBVFacialExpressionLast) return;
    // With nothing stored, choosing the default sensitivity ends here and still stores nothing.
    if (configuration.sensitivityFor(expression) == sensitivity) return;
    configuration.setSensitivity(expression, sensitivity);
    BVHeadMouseSetExpressionConfiguration(configuration);
}
