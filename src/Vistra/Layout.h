#pragma once

// Layout views: stacks, groups, spacers, padding and frames.

#include "Vistra/View.h"

#include <initializer_list>
#include <vector>

namespace Vistra {

enum class Alignment { Leading, Center, Trailing, Top, Bottom, FirstBaseline };

// Children top to bottom.
class VStack : public View {
public:
    VStack(std::initializer_list<View> children) : VStack(std::vector<View>(children)) {}
    explicit VStack(std::vector<View> children);
    VStack spacing(int points) const;
    VStack alignment(Alignment alignment) const;
};

// Children leading to trailing (mirrored right to left).
class HStack : public View {
public:
    HStack(std::initializer_list<View> children) : HStack(std::vector<View>(children)) {}
    explicit HStack(std::vector<View> children);
    HStack spacing(int points) const;
    HStack alignment(Alignment alignment) const;
};

// Children one after another, laid out by the enclosing view's direction;
// a dynamic list of rows (ForEach) goes in a group.
class Group : public View {
public:
    Group(std::initializer_list<View> children) : Group(std::vector<View>(children)) {}
    explicit Group(std::vector<View> children);
};

// Flexible space along the stack it sits in, at least minLength points.
View Spacer(int minLength = 0);
// A thin line between rows.
View Divider();

// The view computed from the environment it is shown in.
View EnvironmentReader(std::function<View(const Environment&)> content);

// The view padding and frames wrap (through every such wrapper; the view
// itself when it is none) replaced by change(it); each wrapper keeps its own
// modifiers. For helpers that dress the control itself (its tooltip, its
// description) whatever layout wraps it.
View changingWrappedContent(const View& view, const std::function<View(const View&)>& change);

} // namespace Vistra
