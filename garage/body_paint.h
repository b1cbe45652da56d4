#pragma once
// Which material of a car's body renderer is its paint. Car 31's body carries several
// materials and its paint is the ninth; every other car is painted in the first.
#include <cstddef>

namespace garage {

inline constexpr int kCarWithLatePaint = 31;
inline constexpr size_t kLatePaintSlot = 8;

inline constexpr size_t PaintSlotOf(int car) { return car == kCarWithLatePaint ? kLatePaintSlot : 0; }

}  // namespace garage
