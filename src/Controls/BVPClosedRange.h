#pragma once

// The range of a numeric row, both ends included.
struct BVPClosedRange {
    double lowerBound = 0;
    double upperBound = 1;
};
