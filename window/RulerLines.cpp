#include "window/RulerLines.h"

#include "ruler/ExtraUnits.h"
#include "ruler/Opacity.h"
#include "ruler/RulerModel.h"
#include "ruler/Turn.h"

#include <variant>

namespace zv::window {

namespace {

using LineValue = std::variant<int, DrawingScale>;

struct Line {
    Extras::Aid line;
    RulerValue value;
    // The text's value; nothing for a damaged text.
    std::optional<LineValue> (*parse)(const QString& text);
    // A null text: the line is left out, as for a new ruler's value.
    QString (*text)(const LineValue& value);
    LineValue (*get)(const RulerValues& values);
    void (*set)(RulerModel& model, const LineValue& value);
};

template <class T> std::optional<LineValue> lifted(const std::optional<T>& v) {
    return v ? std::optional<LineValue>(*v) : std::nullopt;
}

const Line kLines[] = {
    {Extras::Aid::Angle, RulerValue::Angle,
     [](const QString& t) { return lifted(zv::turn::parseStored(t)); },
     [](const LineValue& v) { return zv::turn::storedText(std::get<int>(v)); },
     [](const RulerValues& v) { return LineValue(v.angle); },
     [](RulerModel& m, const LineValue& v) { m.setAngle(std::get<int>(v)); }},
    {Extras::Aid::Scale, RulerValue::Scale,
     [](const QString& t) { return lifted(DrawingScale::fromStoredText(t)); },
     [](const LineValue& v) { return std::get<DrawingScale>(v).storedText(); },
     [](const RulerValues& v) { return LineValue(v.drawingScale); },
     [](RulerModel& m, const LineValue& v) { m.setDrawingScale(std::get<DrawingScale>(v)); }},
    {Extras::Aid::Opacity, RulerValue::Opacity,
     [](const QString& t) { return lifted(zv::opacity::parseStored(t)); },
     [](const LineValue& v) { return zv::opacity::storedText(std::get<int>(v)); },
     [](const RulerValues& v) { return LineValue(v.opacity); },
     [](RulerModel& m, const LineValue& v) { m.setOpacity(std::get<int>(v)); }},
    {Extras::Aid::Unit, RulerValue::ExtraUnit,
     [](const QString& t) {
         const auto unit = zv::extraunits::parseStored(t);
         return unit ? std::optional<LineValue>(int(*unit)) : std::nullopt;
     },
     [](const LineValue& v) {
         return zv::extraunits::storedText(RulerTypes::TExtraUnit(std::get<int>(v)));
     },
     [](const RulerValues& v) { return LineValue(int(v.scale.extraUnit)); },
     [](RulerModel& m, const LineValue& v) {
         m.setExtraUnit(RulerTypes::TExtraUnit(std::get<int>(v)));
     }},
};

const Line* lineOf(Extras::Aid aid) {
    for (const Line& l : kLines)
        if (l.line == aid) return &l;
    return nullptr;
}

// A new ruler's value of the line's, which a missing line stands for.
LineValue missing(const Line& line) {
    return line.get(RulerValues());
}

LineValue now(const Line& line, const RulerModel& model) {
    RulerValues values;
    model.fill(values);
    return line.get(values);
}

// What the line stands for: nothing for a damaged text.
std::optional<LineValue> stored(const Line& line, const Extras& lines) {
    const std::optional<QString> text = lines.text(line.line);
    return text ? line.parse(*text) : missing(line);
}

// What the model takes from it: a damaged text as if the line were not there.
LineValue readFrom(const Line& line, const Extras& lines) {
    return stored(line, lines).value_or(missing(line));
}

void write(const Line& line, Extras& lines, const RulerModel& model) {
    const QString text = line.text(now(line, model));
    if (text.isNull())
        lines.clearText(line.line);
    else
        lines.setText(line.line, text);
}

} // namespace

RulerLines::RulerLines(RulerModel& model, Extras& lines, QObject* parent)
    : QObject(parent), m_model(model), m_lines(lines) {
    connect(&model, &RulerModel::changed, this, &RulerLines::keep);
}

void RulerLines::read(Extras::Aid aid) {
    if (const Line* line = lineOf(aid)) line->set(m_model, readFrom(*line, m_lines));
}

void RulerLines::keep(RulerValue value) {
    // The value the line reads as already is no change, so a file without the line stays
    // without it and a damaged text stays.
    for (const Line& line : kLines)
        if (line.value == value && readFrom(line, m_lines) != now(line, m_model))
            write(line, m_lines, m_model);
}

void RulerLines::confirm(Extras::Aid aid) {
    const Line* line = lineOf(aid);
    if (line && stored(*line, m_lines) != now(*line, m_model)) write(*line, m_lines, m_model);
}

} // namespace zv::window
