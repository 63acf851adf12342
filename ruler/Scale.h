#pragma once
#include "ruler/RulerState.h"

#include <QString>
#include <optional>

// A drawing scale A:B: A on the screen is B in the drawing (a plan, a map, a picture shown
// enlarged), so a length s on the screen reads as s × B / A. 1:1 is the ruler without one.
//
// A and B are kept as whole millionths: two entries of the same scale compare equal, the
// stored text gives back exactly what was stored, and a reading is worked out with
// integers, so that an exact half is seen as one and rounds to the even neighbour.
class DrawingScale {
public:
    static constexpr qint64 kOne = 1000000; // millionths in one
    // Each of A and B lies between one millionth and a thousand million: at most six
    // decimals and nine digits before the decimal sign.
    static constexpr qint64 kMaxPart = qint64(1000000000) * kOne;
    // The factor B / A lies within 1 / kMaxFactor to kMaxFactor, 1:1000000 to 1000000:1.
    static constexpr qint64 kMaxFactor = 1000000;

    DrawingScale() = default; // 1:1

    // A scale from its parts in millionths; nothing when a part is not positive or too
    // large, or the factor lies outside the accepted range.
    static std::optional<DrawingScale> fromMillionths(qint64 screen, qint64 drawing);
    // The same from whole numbers, as in 1:100.
    static std::optional<DrawingScale> of(qint64 screen, qint64 drawing);

    qint64 screenMillionths() const { return m_screen; }
    qint64 drawingMillionths() const { return m_drawing; }
    // B / A.
    double factor() const { return double(m_drawing) / double(m_screen); }
    // A scale whose parts are equal (2:2 as well) reads exactly as no scale.
    bool isOneToOne() const { return m_screen == m_drawing; }

    // As shown to the user: "1:100", "2:1", "1:33,3" (comma, no trailing zeros).
    QString displayText() const;
    // As kept in the settings file: "1:100", "1:33.3" (a point as the decimal sign).
    QString storedText() const;
    // A stored text, blanks around it allowed; nothing when it is damaged in any way.
    static std::optional<DrawingScale> fromStoredText(const QString& text);

    bool operator==(const DrawingScale&) const = default;

private:
    DrawingScale(qint64 screen, qint64 drawing) : m_screen(screen), m_drawing(drawing) {}
    qint64 m_screen = kOne;
    qint64 m_drawing = kOne;
};

// A scale as the user types it: "A:B" with positive decimals, a comma or a point as the
// decimal sign ("1:100", "1:33,3", "1 : 2.5"), or a zoom "P %" ("200 %" is 2:1, "50 %" is
// 1:2, "33,3 %" is 333:1000), blanks around it allowed. A point followed by exactly three
// digits ("1:1.000") is refused, as it reads as a thousands separator just as well.
// Either the scale or a message that says what is wrong.
struct ScaleEntry {
    std::optional<DrawingScale> scale;
    QString error;
};
ScaleEntry parseScaleEntry(const QString& text);

// A typed number as its digits before and after the decimal sign: a point followed by
// exactly three digits ("1.000") reads as a thousands separator just as well as a decimal
// point. The message that asks the user to write it plainly, or nothing when the number is
// not of that kind.
std::optional<QString> ambiguousPoint(const QString& whole, const QString& sign,
                                      const QString& fraction);

// A zoom of `percent` per cent, rounded to four decimals, as a scale, reduced ("150 %" is
// 3:2); nothing when it is not positive or lies outside the accepted range.
std::optional<DrawingScale> scaleFromZoom(double percent);

// The reading of a distance of `pixels` on the screen under the scale, at the resolution
// in pixels per inch. At 1:1 the text is stepsText's, unchanged ("6,27 cm", "356 pica").
// Otherwise:
// - a centimetre ruler reads in mm, cm, m or km, an inch ruler in "Inch" or "ft" (decimal
//   feet), with two decimals;
// - a pixel or pica ruler keeps its unit, with one decimal where the value is not whole
//   ("118,5 pix", "23700 pix");
// each rounded half to even, with a comma as the decimal sign. The unit is the smallest of
// its family in which the rounded reading stays below the next unit's start (10 mm,
// 100 cm, 1000 m; 12 Inch), so no text reads "100,00 cm" or "12,00 Inch": 99,994 cm read
// "99,99 cm", 99,995 cm read "1,00 m". Negative distances read with a leading "-".
// |pixels| up to 2^40 cannot overflow, whatever the scale.
QString scaledReadingText(RulerTypes::TUnits units, qint64 pixels, double resolution,
                          const DrawingScale& scale);

// readoutText under the scale: the reading at `at`, or "Δ " and its distance from the
// reference mark. This is the text that is copied. `extent` is the scale's length in pixels,
// which a percent of the length counts.
QString scaledReadoutText(const RulerState& s, double resolution, int at,
                          std::optional<int> reference, const DrawingScale& scale, int extent = 0);

// Whether the ruler's drawing scale applies to its readings: not to a unit of the screen
// itself (rem) nor to a share of the ruler (percent), whose readings and readout stay those of 1:1
// while it is chosen.
bool drawingScaleApplies(const RulerState& s);

// What the readout box shows for such a reading: at 1:1 the reading alone, otherwise the
// reading, two blanks and the scale ("6,27 m  1:100").
QString readoutBoxText(const QString& reading, const DrawingScale& scale);
