/*
 * Wraps an existing widget in a view and turns a labelled row vertical.
 */
#include "Controls/BVPClassicViewRepresentable.h"

#include "Vistra/Hosted.h"

Vistra::View BVPClassicViewRepresentable::body() const { return Vistra::Hosted(classicControl); }

Vistra::LabeledContent VerticalStackLabeledContentStyle(const Vistra::LabeledContent& row) { return row.vertical(); }
