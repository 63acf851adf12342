#pragma once
#include "platform/Font.h"
#include "ruler/RulerState.h"
#include "ruler/Scale.h"

#include <QPoint>
#include <array>

// The values of one ruler, by name: what a change signal says changed, and what a copy of
// a ruler takes. A new value is one name here, its place in one of the two lists below,
// one field of RulerValues and one case in RulerValues::take; the compiler and
// tst_rulervalues find a place that was forgotten.
enum class RulerValue : quint8 {
    Units,
    // The edge the ticks are at, within one orientation; a turn between horizontal and
    // vertical is Orientation.
    Edge,
    Orientation,
    Color,
    Font,
    Offset,
    OffsetUnit,
    Length,
    Place,
    Frame,
    StayOnTop,
    Angle,
    Scale,
    Opacity,
    // A unit beside the four (RulerTypes::TExtraUnit); Units stays one of the four.
    ExtraUnit,
};
inline constexpr int kRulerValueCount = int(RulerValue::ExtraUnit) + 1;

// Every value of one ruler, as a value: what a window is made from and what a copy takes.
// The ruler's own values are held by its RulerModel; the length, the place, the frame and
// the stacking by its window, which the window system moves and sizes as well.
struct RulerValues {
    RulerState scale; // units, edges and orientation, colour, offset and its unit
    TFont::Value font = newRulerFont();
    int length = RulerState::kWidth; // along the ruler's axis, flat
    QPoint place;                    // the window's top-left corner on the screen
    bool framed = false;
    bool stayOnTop = true;
    int angle = 0; // tenths of a degree, counter-clockwise
    DrawingScale drawingScale;
    int opacity = 100; // per cent, one of zv::opacity::kSteps

    // What "Neues Lineal" and a later start give the new ruler of the ruler it copies, and
    // what it leaves as a new ruler has it. The pinned marks are no value of the ruler:
    // they are never copied.
    static constexpr std::array kCopied{
        RulerValue::Units, RulerValue::Edge,   RulerValue::Orientation, RulerValue::Color,
        RulerValue::Font,  RulerValue::Offset, RulerValue::OffsetUnit,  RulerValue::Length,
        RulerValue::Angle, RulerValue::Scale,  RulerValue::Opacity,     RulerValue::ExtraUnit,
    };
    static constexpr std::array kNotCopied{RulerValue::Place, RulerValue::Frame,
                                           RulerValue::StayOnTop};

    // `target` with the copied values of this one.
    RulerValues copiedOnto(RulerValues target) const;
    // Takes one value of `from`.
    void take(RulerValue id, const RulerValues& from);

    static TFont::Value newRulerFont();

    bool operator==(const RulerValues&) const = default;
};

namespace zv::rulervalues {
constexpr bool listedOnce() {
    std::array<int, kRulerValueCount> seen{};
    for (RulerValue v : RulerValues::kCopied)
        ++seen[int(v)];
    for (RulerValue v : RulerValues::kNotCopied)
        ++seen[int(v)];
    for (int n : seen)
        if (n != 1) return false;
    return true;
}
static_assert(listedOnce(), "every ruler value is either copied or named as not copied");
} // namespace zv::rulervalues
