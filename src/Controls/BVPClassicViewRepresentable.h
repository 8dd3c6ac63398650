#pragma once

#include "Vistra/LabeledContent.h"
#include "Vistra/View.h"

class QWidget;

// Shows a classic control that its owner keeps (a pop-up, a custom field)
// in a declarative row: that very widget, never copied or changed.
struct BVPClassicViewRepresentable {
    QWidget* classicControl = nullptr;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The labelled-content style that stacks the label above the content,
// aligned leading.
Vistra::LabeledContent VerticalStackLabeledContentStyle(const Vistra::LabeledContent& row);
