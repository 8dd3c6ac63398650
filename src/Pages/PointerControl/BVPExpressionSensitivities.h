#pragma once

#include <QList>
#include <QVariant>

// The facial expressions the tracker supports and the stored sensitivity of
// each: what the camera options window and the page model's sensitivity
// list read and write.
class BVPExpressionSensitivities {
public:
    // The supported expression codes, as the tracker first gave them; the same
    // list for the life of the process.
    static QList<QVariant> supportedExpressions();
    // The supported sensitivity codes, weakest first; built once.
    static QList<QVariant> supportedExpressionSensitivitiesAscending();
    // The stored configuration's sensitivity of an expression, or the default
    // configuration's when none is stored.
    static unsigned sensitivityForFacialExpression(unsigned expression);
    // Stores the whole configuration with one sensitivity changed; nothing
    // for an expression outside 1–9 or a sensitivity it already has.
    static void setSensitivity(unsigned sensitivity, unsigned expression);
};
