#pragma once

#include "Vistra/View.h"

#include <optional>

namespace Vistra {

enum class ProgressStyle { Bar, SmallCircle };

// Progress: determinate (a fraction from 0 to 1) or indeterminate (none).
class ProgressView : public View {
public:
    explicit ProgressView(std::optional<double> fraction = std::nullopt, ProgressStyle style = ProgressStyle::Bar,
                          LocalizedString title = {});
};

} // namespace Vistra
