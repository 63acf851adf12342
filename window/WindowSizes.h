#pragma once

// The ruler window's fixed sizes, declared once for the window and the commands that
// change its length.
namespace zv::window {
// Thickness of the ruler window by orientation and frame.
constexpr int kThickness = 27;
constexpr int kThicknessFramedV = 35;
constexpr int kThicknessFramedH = 54;
// The shortest ruler the length keys make: as long as it is thick.
constexpr int kMinimumLength = kThickness;
// How much of the window an arrow-key nudge keeps on the desktop.
constexpr int kNudgeKeep = 20;
} // namespace zv::window
