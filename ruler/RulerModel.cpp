/*
 * Holds a ruler's own values and announces each change through one signal that names the value.
 * The setters bring an argument into its stored form where it has one, return if nothing would
 * change, then store and emit, so a receiver already reads the new value. Font changes take
 * another path: they happen in the font object, whose signal is passed on.
 */
#include "ruler/RulerModel.h"

#include "ruler/Opacity.h"
#include "ruler/Turn.h"

RulerModel::RulerModel(QObject* parent)
    : QObject(parent), m_font(new TFont(this)), m_opacity(zv::opacity::kOpaque) {
    // Set before the connection is made, so the starting font raises no signal from the model.
    m_font->setValue(RulerValues::newRulerFont());
    connect(m_font, &TFont::changed, this, [this] { Q_EMIT changed(RulerValue::Font); });
}

void RulerModel::setUnits(RulerTypes::TUnits v) {
    if (v == m_state.units) return;
    m_state.units = v;
    Q_EMIT changed(RulerValue::Units);
}

void RulerModel::setExtraUnit(RulerTypes::TExtraUnit v) {
    if (v == m_state.extraUnit) return;
    m_state.extraUnit = v;
    Q_EMIT changed(RulerValue::ExtraUnit);
}

// Stores all three fields before emitting, so no receiver sees an edge that disagrees with the
// orientation. It does not test for an unchanged state; the callers do that first.
void RulerModel::setEdges(RulerTypes::TPositionH h, RulerTypes::TPositionV v, bool horizontal) {
    const bool turned = horizontal != m_state.hRuler;
    m_state.positionH = h;
    m_state.positionV = v;
    m_state.hRuler = horizontal;
    Q_EMIT changed(turned ? RulerValue::Orientation : RulerValue::Edge);
}

// Choosing a horizontal edge on a vertical ruler also turns it. After setPositionV the horizontal
// edge is alhNone, so setting alhNone then returns early and leaves the ruler vertical.
void RulerModel::setPositionH(RulerTypes::TPositionH v) {
    if (v == m_state.positionH) return;
    setEdges(v, RulerTypes::alvNone, true);
}

void RulerModel::setPositionV(RulerTypes::TPositionV v) {
    if (v == m_state.positionV) return;
    setEdges(RulerTypes::alhNone, v, false);
}

void RulerModel::setColor(TColor c) {
    if (c == m_state.color) return;
    m_state.color = c;
    Q_EMIT changed(RulerValue::Color);
}

void RulerModel::setOffset(qint32 v) {
    if (v == m_state.offset) return;
    m_state.offset = v;
    Q_EMIT changed(RulerValue::Offset);
}

void RulerModel::setOffsetUnit(RulerTypes::TOffsetUnits v) {
    if (v == m_state.offsetUnit) return;
    m_state.offsetUnit = v;
    Q_EMIT changed(RulerValue::OffsetUnit);
}

void RulerModel::setAngle(int tenths) {
    tenths = zv::turn::normalized(tenths);
    // Compared after normalizing, because m_angle holds that form; the raw argument could differ
    // from it and still mean no change.
    if (tenths == m_angle) return;
    m_angle = tenths;
    Q_EMIT changed(RulerValue::Angle);
}

void RulerModel::setDrawingScale(const DrawingScale& scale) {
    if (scale == m_drawingScale) return;
    m_drawingScale = scale;
    Q_EMIT changed(RulerValue::Scale);
}

void RulerModel::setOpacity(int percent) {
    percent = zv::opacity::nearestStep(percent);
    if (percent == m_opacity) return;
    m_opacity = percent;
    Q_EMIT changed(RulerValue::Opacity);
}

// Leaves length, place, framed and stayOnTop in `values` as they were, so the caller has to supply
// those.
void RulerModel::fill(RulerValues& values) const {
    values.scale = m_state;
    values.font = m_font->value();
    values.angle = m_angle;
    values.drawingScale = m_drawingScale;
    values.opacity = m_opacity;
}

void RulerModel::take(const RulerValues& values) {
    // Each through its rule, so that whoever follows a value hears of its change.
    setUnits(values.scale.units);
    setExtraUnit(values.scale.extraUnit);
    const RulerState& v = values.scale;
    // The edges go in together, as setting them singly would announce false steps: from horizontal
    // bottom to vertical right, setPositionH(alhNone) would first emit Edge for a ruler that is
    // still horizontal.
    if (v.positionH != m_state.positionH || v.positionV != m_state.positionV ||
        v.hRuler != m_state.hRuler)
        setEdges(v.positionH, v.positionV, v.hRuler);
    setColor(values.scale.color);
    m_font->setValue(values.font);
    setOffsetUnit(values.scale.offsetUnit);
    setOffset(values.scale.offset);
    setDrawingScale(values.drawingScale);
    setOpacity(values.opacity);
    setAngle(values.angle);
}
