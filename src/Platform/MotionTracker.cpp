/*
 * Holds the texts for the motion tracker's numeric codes and converts expression configurations to
 * and from their stored form. The texts sit in constant tables searched by code, and the
 * sensitivity table also decides which stored sensitivities are accepted. Reading drops bad
 * entries one by one, and an expression left without an entry counts as medium, so a partly
 * unusable configuration still gives an answer for each expression.
 */
#include "Platform/MotionTracker.h"

#include <QVariantMap>
#include <algorithm>

namespace Platform {

namespace {

struct MotionTrackerCodeText {
    unsigned code;
    const char* name;
    const char* explanation;
};

// The codes must agree with BVFacialExpression and with the first and last constants: fromVariant
// accepts expressions by that range, not by this table, so a code added in one place only would be
// stored without a name or named but never read back.
constexpr MotionTrackerCodeText kMotionTrackerExpressions[] = {
    {1, "Raise Eyebrows", "Lift both eyebrows and hold them up briefly."},
    {2, "Smile", "Smile with your mouth closed or open."},
    {3, "Open Mouth", "Open your mouth wide, then close it."},
    {4, "Pucker Lips", "Push your lips forward as if to whistle."},
    {5, "Stick Out Tongue", "Stick your tongue out past your lips."},
    {6, "Scrunch Nose", "Wrinkle your nose upward."},
    {7, "Blink Left Eye", "Close your left eye firmly for a moment."},
    {8, "Blink Right Eye", "Close your right eye firmly for a moment."},
    {9, "Look Up", "Raise your eyes without moving your head."},
};

constexpr MotionTrackerCodeText kMotionTrackerSensitivities[] = {
    {1, "Low", ""},
    {2, "Medium", ""},
    {3, "High", ""},
};

constexpr MotionTrackerCodeText kMotionTrackerModes[] = {
    {1, "Facing Edge", "The pointer moves toward the edge of the screen your face turns to."},
    {2, "Head Relative", "The pointer follows the movement of your head."},
};

// Taking the array by reference lets N be deduced, so one search serves tables of different
// lengths. The result points into the constant table and is null for an unknown code.
template <std::size_t N>
const MotionTrackerCodeText* motionTrackerFind(const MotionTrackerCodeText (&table)[N], unsigned code) {
    for (const auto& entry : table)
        if (entry.code == code) return &entry;
    return nullptr;
}

// The name or the explanation of a code; empty for an unknown one.
template <std::size_t N>
QString motionTrackerText(const MotionTrackerCodeText (&table)[N], unsigned code, bool explanation) {
    const MotionTrackerCodeText* entry = motionTrackerFind(table, code);
    if (!entry) return {};
    return QString::fromUtf8(explanation ? entry->explanation : entry->name);
}

bool motionTrackerIsSensitivity(unsigned code) { return motionTrackerFind(kMotionTrackerSensitivities, code); }

} // namespace

// Falls back to medium at look-up time, without adding an entry to the map.
unsigned BVExpressionConfiguration::sensitivityFor(unsigned expression) const {
    return sensitivities.value(expression, unsigned(BVExpressionSensitivity::medium));
}

// QVariantMap keys are strings, so codes are written as decimal text: smile at high sensitivity, 2
// to 3, becomes "2" to 3.
QVariant BVExpressionConfiguration::toVariant() const {
    QVariantMap map;
    for (auto it = sensitivities.cbegin(); it != sensitivities.cend(); ++it)
        map.insert(QString::number(it.key()), qlonglong(it.value()));
    return map;
}

// An empty dictionary gives an empty configuration, not none. For example {"2": 3, "12": 1, "4":
// "2", "5": 7} keeps just 2 to 3: 12 is outside 1–9, "2" is a string and 7 is no known
// sensitivity.
std::optional<BVExpressionConfiguration> BVExpressionConfiguration::fromVariant(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    BVExpressionConfiguration configuration;
    const QVariantMap map = value.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        bool keyOk = false;
        const unsigned expression = it.key().toUInt(&keyOk);
        if (!keyOk || expression < kBVFacialExpressionFirst || expression > kBVFacialExpressionLast) continue;
        bool valueOk = false;
        const qlonglong sensitivity = it.value().toLongLong(&valueOk);
        // toLongLong would happily parse a numeric string, so strings have to be refused by type.
        if (!valueOk || it.value().typeId() == QMetaType::QString || sensitivity < 0 ||
            !motionTrackerIsSensitivity(unsigned(sensitivity)))
            continue;
        configuration.sensitivities.insert(expression, unsigned(sensitivity));
    }
    return configuration;
}

// Keep in step with the sensitivity table above, which fromVariant checks against.
QList<unsigned> BVMotionTracker::supportedSensitivitiesAscending() { return {1, 2, 3}; }

// Writes out an entry for each code, so the result does not compare equal to an empty
// configuration, although sensitivityFor answers the same for both.
BVExpressionConfiguration BVMotionTracker::defaultExpressionConfiguration() {
    BVExpressionConfiguration configuration;
    for (unsigned code = kBVFacialExpressionFirst; code <= kBVFacialExpressionLast; ++code)
        configuration.setSensitivity(code, unsigned(BVExpressionSensitivity::medium));
    return configuration;
}

QList<unsigned> BVMotionTracker::trackingModes() { return {1, 2}; }

QString BVMotionTracker::expressionName(unsigned expression) { return motionTrackerText(kMotionTrackerExpressions, expression, false); }

QString BVMotionTracker::expressionExplanation(unsigned expression) {
    return motionTrackerText(kMotionTrackerExpressions, expression, true);
}

QString BVMotionTracker::sensitivityName(unsigned sensitivity) {
    return motionTrackerText(kMotionTrackerSensitivities, sensitivity, false);
}

QString BVMotionTracker::trackingModeName(unsigned mode) { return motionTrackerText(kMotionTrackerModes, mode, false); }

QString BVMotionTracker::trackingModeExplanation(unsigned mode) { return motionTrackerText(kMotionTrackerModes, mode, true); }

} // namespace Platform
