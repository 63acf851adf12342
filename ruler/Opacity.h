#pragma once
#include <QRgb>
#include <QString>
#include <array>
#include <optional>

class QImage;

// How much of the ruler's body covers the screen beneath it, in per cent: one of a few
// steps, 100 (fully opaque) for a new ruler. Only the body's colour lets the screen show
// through; the scale, the numbers and the aids drawn over it stay opaque. Pure: no widget.
namespace zv::opacity {

// The steps the user chooses from, most opaque first.
inline constexpr std::array<int, 5> kSteps{100, 90, 75, 50, 25};
inline constexpr int kOpaque = 100;

// The step nearest to any per cent; halfway between two, the more opaque one.
int nearestStep(double percent);
// The value the settings file's text stands for: a number reads as its nearest step
// ("60" as 50, "-3" as 25, "250" as 100); anything that is not a number is damaged and
// gives nothing (the ruler then stays opaque).
std::optional<int> parseStored(const QString& text);
// The text the file keeps for a step: "75".
QString storedText(int percent);
// The next step up (direction > 0) or down from `percent`; at either end the same step.
int stepped(int percent, int direction);
// The body's alpha, 0..255, for a step.
int alphaOf(int percent);

// Lets the screen show through the body of a scale drawn opaque (an RGB32 picture): every
// pixel of exactly the body's colour takes that alpha, every other pixel (ticks, numbers,
// the smoothed edges of the numbers) stays as drawn. The picture becomes premultiplied
// ARGB32 with the same bytes elsewhere, so that it is drawn as it was wherever it is opaque.
void letBodyThrough(QImage& scale, QRgb body, int alpha);

} // namespace zv::opacity
