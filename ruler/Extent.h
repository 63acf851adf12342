#pragma once
#include <algorithm>
#include <iterator>
#include <utility>

namespace zv {

// The smallest and the largest x and y of some points (QPoint or QPointF), as the corners
// of what covers them: top-left and bottom-right. The points must not be empty.
template <typename Points> auto extent(const Points& points) {
    auto low = *std::begin(points);
    auto high = low;
    for (const auto& p : points) {
        low.setX(std::min(low.x(), p.x()));
        low.setY(std::min(low.y(), p.y()));
        high.setX(std::max(high.x(), p.x()));
        high.setY(std::max(high.y(), p.y()));
    }
    return std::pair(low, high);
}

} // namespace zv
