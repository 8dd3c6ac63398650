#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace Platform {

// Facial expressions the camera-based motion tracker recognises, as the
// codes stored in switch descriptions and expression configurations.
enum class BVFacialExpression : unsigned {
    raiseEyebrows = 1,
    smile = 2,
    openMouth = 3,
    puckerLips = 4,
    stickOutTongue = 5,
    scrunchNose = 6,
    blinkLeftEye = 7,
    blinkRightEye = 8,
    lookUp = 9,
};
inline constexpr unsigned kBVFacialExpressionFirst = 1;
inline constexpr unsigned kBVFacialExpressionLast = 9;

// How strongly an expression must be made before it counts; a higher code
// is more sensitive (a slighter expression counts).
enum class BVExpressionSensitivity : unsigned { low = 1, medium = 2, high = 3 };

// How the head moves the pointer: toward the edge the face turns to (1), or
// relative to the head's movement (2).
enum class BVMotionTrackingMode : unsigned { facingEdge = 1, headRelative = 2 };

// One sensitivity per facial-expression code. The stored form is a
// dictionary of code texts ("1" … "9") to sensitivity codes.
struct BVExpressionConfiguration {
    QMap<unsigned, unsigned> sensitivities;

    // The sensitivity of an expression; medium when it has none.
    unsigned sensitivityFor(unsigned expression) const;
    void setSensitivity(unsigned expression, unsigned sensitivity) { sensitivities.insert(expression, sensitivity); }
    QVariant toVariant() const;
    // None for anything that is not a dictionary; entries whose key is not
    // an expression code 1–9 or whose value is not a known sensitivity are
    // skipped.
    static std::optional<BVExpressionConfiguration> fromVariant(const QVariant& value);
    bool operator==(const BVExpressionConfiguration&) const = default;
};

// The motion tracker of the installed services: what it supports and the
// human-readable texts of its codes. Without a camera stack here the
// installed tracker is simulated (SimulatedMotionTracker): every expression
// is supported until a test says otherwise.
class BVMotionTracker {
public:
    virtual ~BVMotionTracker() = default;

    // The tracker of the installed services.
    static BVMotionTracker& current();
    // Replaces the tracker of the installed services (before anything uses it).
    static void install(std::unique_ptr<BVMotionTracker> tracker);

    // Supported expression codes, ascending. Any thread.
    virtual QList<unsigned> supportedExpressions() const = 0;

    // Supported sensitivities, weakest first.
    static QList<unsigned> supportedSensitivitiesAscending();
    // Every expression at medium sensitivity.
    static BVExpressionConfiguration defaultExpressionConfiguration();
    // The tracking modes the head pointer offers, in order.
    static QList<unsigned> trackingModes();

    // Human-readable texts; empty for an unknown code.
    static QString expressionName(unsigned expression);
    static QString expressionExplanation(unsigned expression);
    static QString sensitivityName(unsigned sensitivity);
    static QString trackingModeName(unsigned mode);
    static QString trackingModeExplanation(unsigned mode);
};

} // namespace Platform
