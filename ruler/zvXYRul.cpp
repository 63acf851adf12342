#include "ruler/zvXYRul.h"

#include "platform/Monitors.h"
#include "platform/QtCanvas.h"
#include "platform/Screen.h"
#include "platform/StartSteps.h"
#include "ruler/Aids.h"
#include "ruler/Opacity.h"
#include "ruler/RulerModel.h"
#include "ruler/RulerPaint.h"
#include "ruler/RulerState.h"
#include "ruler/Scale.h"
#include "ruler/Turn.h"

#include <QEnterEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

TzvXYRul::TzvXYRul(QWidget* owner)
    : QWidget(owner), m_model(new RulerModel(this)), m_state(&m_model->state()),
      m_drawingScale(&m_model->drawingScale()), m_font(m_model->font()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Hover moves come here only with tracking on; they reach no handler but the aids'.
    setMouseTracking(true);
    connect(m_model, &RulerModel::changed, this, &TzvXYRul::follow);
    connect(&m_tracker, &PointerTracker::placeChanged, this, &TzvXYRul::pointerPlaceChanged);

    // The model starts with the new ruler's values; what remains is the control's own.
    setAlign(alNone);
    setHeight(RulerState::kHeight);
    setWidth(RulerState::kWidth);
}

TzvXYRul::~TzvXYRul() = default;

void TzvXYRul::Invalidate() {
    ++m_repaintRequests;
    m_scaleImage.invalidate();
    // The readout may have changed its text or place with the property.
    m_tracker.stripRepaintedWhole();
    update();
}

void TzvXYRul::setBounds(int left, int top, int w, int h) {
    // Within what a widget can be, so the rectangle's far edges stay within 32 bits.
    const QRect r(qBound(-QWIDGETSIZE_MAX, left, QWIDGETSIZE_MAX),
                  qBound(-QWIDGETSIZE_MAX, top, QWIDGETSIZE_MAX), qBound(0, w, QWIDGETSIZE_MAX),
                  qBound(0, h, QWIDGETSIZE_MAX));
    if (m_tenths) return placeTurned(r);
    if (r == geometry()) return;
    const bool resized = r.size() != size();
    setGeometry(r);
    if (resized) Invalidate();
}

void TzvXYRul::setAlign(TAlign a) {
    if (a == m_align) return;
    m_align = a;
    if (m_align == alClient && parentWidget()) alignTo(parentWidget()->rect());
}

void TzvXYRul::alignTo(const QRect& clientRect) {
    if (m_align == alClient && !m_tenths)
        setBounds(clientRect.x(), clientRect.y(), clientRect.width(), clientRect.height());
}

void TzvXYRul::follow(RulerValue id) {
    switch (id) {
    case RulerValue::Units:
    case RulerValue::ExtraUnit:
        Invalidate();
        Q_EMIT unitsChanged(m_state->units);
        return;
    case RulerValue::Orientation:
        // The pointer's and the marks' places no longer mean anything.
        m_tracker.reset();
        Invalidate();
        Q_EMIT orientationChanged(m_state->hRuler);
        return;
    case RulerValue::Font:
        m_parentFont = false;
        m_scaleImage.forgetFontMeasures();
        Invalidate();
        return;
    case RulerValue::Edge:
    case RulerValue::Color:
    case RulerValue::Offset:
    case RulerValue::OffsetUnit:
        Invalidate();
        return;
    case RulerValue::Opacity:
        if (m_bodyShowsThrough) Invalidate();
        return;
    case RulerValue::Angle:
        layAtAngle();
        return;
    case RulerValue::Scale:
        // The scale stays as it is; only the readout's text changes.
        ++m_repaintRequests;
        m_tracker.updateStrip();
        Q_EMIT drawingScaleChanged();
        return;
    case RulerValue::Length:
    case RulerValue::Place:
    case RulerValue::Frame:
    case RulerValue::StayOnTop:
        return; // the window's
    }
}

void TzvXYRul::setAngle(int tenths) {
    m_model->setAngle(tenths);
}

void TzvXYRul::layAtAngle() {
    const int tenths = m_model->angle();
    if (tenths == m_tenths) return;
    const QRect unturned = m_tenths ? m_unturned : geometry();
    m_tenths = tenths;
    // Beside a turned ruler the control lets show what lies behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, m_tenths == 0);
    // The pointer's place was taken at the old angle; where it is now is known only once the
    // window has its new shape (followRestingPointer). The marks' places along the axis keep
    // their meaning; the scale itself stays as it is drawn.
    m_tracker.forgetPlaceForTurn();
    m_scaleImage.invalidateTurned();
    if (m_tenths) {
        m_unturned = unturned;
        setGeometry(turn().box());
    } else {
        setGeometry(unturned);
    }
    ++m_repaintRequests;
    update();
    m_tracker.queueFollow();
    Q_EMIT angleChanged(m_tenths);
}

void TzvXYRul::placeTurned(const QRect& unturned) {
    const bool resized = unturned.size() != m_unturned.size();
    m_unturned = unturned;
    setGeometry(turn().box());
    if (resized) Invalidate();
}

QSize TzvXYRul::rulerSize() const {
    return m_tenths ? m_unturned.size() : size();
}

zv::turn::TurnedRuler TzvXYRul::turn() const {
    return zv::turn::TurnedRuler(m_unturned, m_tenths);
}

std::optional<int> TzvXYRul::placeOf(QPoint p) const {
    if (!m_tenths) return rect().contains(p) ? std::optional<int>(m_state->along(p)) : std::nullopt;
    const zv::turn::AxisPlace a =
        turn().projectFromBox(zv::turn::TurnedRuler::pixelCentre(p), m_state->hRuler);
    return a.over ? std::optional<int>(a.pixel) : std::nullopt;
}

QRect TzvXYRul::pointerStripNow() const {
    return toControl(pointerStrip());
}

QRect TzvXYRul::markArea(int mark) const {
    return toControl(markLine(paintState(), mark));
}

QRect TzvXYRul::toControl(const QRect& scaleRect) const {
    if (!m_tenths || scaleRect.isEmpty()) return scaleRect;
    // A pixel more all round for the smoothed edges of what is drawn turned.
    return turn().rulerToBox().mapRect(QRectF(scaleRect)).toAlignedRect().adjusted(-1, -1, 1, 1) &
           rect();
}

TColor TzvXYRul::Color() const {
    return m_state->color;
}

void TzvXYRul::setColor(TColor c) {
    m_parentColor = false;
    m_model->setColor(c);
}

int TzvXYRul::bodyAlpha() const {
    return m_bodyShowsThrough ? zv::opacity::alphaOf(m_model->opacity()) : 255;
}

void TzvXYRul::setBodyShowsThrough(bool on) {
    if (on == m_bodyShowsThrough) return;
    const int before = bodyAlpha();
    m_bodyShowsThrough = on;
    if (bodyAlpha() != before) Invalidate();
}

void TzvXYRul::setFont(TFont* f) {
    if (f) {
        m_font->Assign(*f);
        m_parentFont = false;
    }
}

TzvXYRul::TPositionH TzvXYRul::PositionH() const {
    return m_state->positionH;
}
TzvXYRul::TPositionV TzvXYRul::PositionV() const {
    return m_state->positionV;
}
bool TzvXYRul::HRuler() const {
    return m_state->hRuler;
}
TzvXYRul::TUnits TzvXYRul::Units() const {
    return m_state->units;
}
TzvXYRul::TExtraUnit TzvXYRul::ExtraUnit() const {
    return m_state->extraUnit;
}
qint32 TzvXYRul::Offset() const {
    return m_state->offset;
}
TzvXYRul::TOffsetUnits TzvXYRul::OffsetUnit() const {
    return m_state->offsetUnit;
}
bool TzvXYRul::ShowPointer() const {
    return m_showPointer;
}

void TzvXYRul::setPositionH(TPositionH v) {
    m_model->setPositionH(v);
}

void TzvXYRul::setPositionV(TPositionV v) {
    m_model->setPositionV(v);
}

void TzvXYRul::setVertical(bool v) {
    if (v == Vertical()) return;
    if (v)
        setPositionV(alvRight);
    else
        setPositionH(alhBottom);
}

void TzvXYRul::setUnits(TUnits v) {
    m_model->setUnits(v);
}

void TzvXYRul::setExtraUnit(TExtraUnit v) {
    m_model->setExtraUnit(v);
}

void TzvXYRul::setOffset(qint32 v) {
    m_model->setOffset(v);
}

void TzvXYRul::setOffsetUnit(TOffsetUnits v) {
    m_model->setOffsetUnit(v);
}

double TzvXYRul::scaleResolution() const {
    return m_resolution > 0 ? m_resolution : double(zv::screenPixelsPerInch(this));
}

void TzvXYRul::setScaleResolution(double r) {
    if (std::isnan(r)) return;
    r = boundedResolution(r);
    if (r == scaleResolution()) return;
    m_resolution = r;
    Invalidate();
}

void TzvXYRul::setShowPointer(bool v) {
    if (v == m_showPointer) return;
    m_showPointer = v;
    // The scale stays as it is; only the line and readout come or go.
    ++m_repaintRequests;
    m_tracker.updateStrip();
}

void TzvXYRul::setDrawingScale(const DrawingScale& scale) {
    m_model->setDrawingScale(scale);
}

RulerPaintState TzvXYRul::paintState() const {
    RulerPaintState s;
    static_cast<RulerState&>(s) = *m_state;
    s.font = m_font;
    const QSize size = rulerSize();
    s.width = size.width();
    s.height = size.height();
    return s;
}

void TzvXYRul::Paint(Canvas& canvas) const {
    paintRuler(canvas, paintState(), scaleResolution());
}

void TzvXYRul::paintAidsOn(Canvas& canvas) const {
    paintAids(canvas, paintState(), scaleResolution(), aidsState());
}

void TzvXYRul::paintShownAids(Canvas& canvas) const {
    paintAids(canvas, paintState(), scaleResolution(), aidsState(),
              [this](const QString& text) { return readoutExtent(text); });
}

QSize TzvXYRul::readoutExtent(const QString& text) const {
    return m_scaleImage.readoutExtent(text, *m_font, *this);
}

QRect TzvXYRul::pointerStrip() const {
    if (!m_tracker.pointer() || !m_showPointer) return QRect();
    return ::pointerStrip(paintState(), scaleResolution(), aidsState(),
                          [this](const QString& text) { return readoutExtent(text); });
}

void TzvXYRul::setPlaceAdjuster(PlaceAdjuster adjuster) {
    m_tracker.setPlaceAdjuster(std::move(adjuster));
}

void TzvXYRul::adjustPointerAgain() {
    m_tracker.adjustAgain();
}

void TzvXYRul::clearMarks() {
    m_tracker.clearMarks();
}

const DrawingScale& TzvXYRul::appliedDrawingScale() const {
    static const DrawingScale oneToOne;
    return drawingScaleApplies(*m_state) ? *m_drawingScale : oneToOne;
}

QString TzvXYRul::readoutText() const {
    return m_tracker.readoutText(*m_state, scaleResolution(), appliedDrawingScale(),
                                 m_state->extent(rulerSize()));
}

AidsState TzvXYRul::aidsState() const {
    return m_tracker.aidsState(m_showPointer, appliedDrawingScale(), m_tenths);
}

bool TzvXYRul::showsAids() const {
    return !m_tracker.marks().isEmpty() || (m_tracker.pointer() && m_showPointer);
}

void TzvXYRul::paintEvent(QPaintEvent* e) {
    zv::startsteps::mark("first paint");
    const QImage& scale = m_scaleImage.flat(
        rulerSize(), scaleResolution(), [this](Canvas& c) { Paint(c); }, m_state->color,
        bodyAlpha());
    zv::startsteps::finish("scale drawn");
    if (m_tenths) return paintTurned(e);
    QPainter painter(this);
    // A translucent body replaces what the window held there instead of lying over it.
    if (m_scaleImage.translucent()) painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : e->region())
        painter.drawImage(rect.topLeft(), scale, rect);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!showsAids()) return;
    QtCanvas canvas(painter);
    paintShownAids(canvas);
}

void TzvXYRul::paintTurned(QPaintEvent* e) {
    const zv::turn::TurnedRuler t = turn();
    // A box larger than the desktop (a long ruler) has a window cut to the desktop: only
    // the part of the box within it is kept as a picture.
    const QRect desktop = zv::desktopRect();
    const bool cut = width() > desktop.width() || height() > desktop.height();
    const QRect shown =
        cut && parentWidget() ? rect() & parentWidget()->rect().translated(-pos()) : rect();
    const QImage& turned = m_scaleImage.turned(t, shown);
    QPainter painter(this);
    if (m_scaleImage.translucent()) painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : e->region())
        painter.drawImage(rect.topLeft(), turned, rect.translated(-shown.topLeft()));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!showsAids()) return;
    // The aids as on the flat ruler, turned with it and kept on it.
    painter.setClipRegion(m_scaleImage.turnedMask());
    painter.setTransform(t.rulerToBox());
    QtCanvas canvas(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintShownAids(canvas);
}

void TzvXYRul::enterEvent(QEnterEvent* e) {
    m_tracker.track(e->position().toPoint(), e->globalPosition().toPoint(),
                    QGuiApplication::queryKeyboardModifiers());
    QWidget::enterEvent(e);
}

void TzvXYRul::leaveEvent(QEvent* e) {
    m_tracker.forget();
    QWidget::leaveEvent(e);
}

void TzvXYRul::resizeEvent(QResizeEvent* e) {
    // Qt repaints the whole control after a resize; near the far end the readout may now
    // stand on the other side, and the next move must take it away from there.
    m_tracker.stripRepaintedWhole();
    QWidget::resizeEvent(e);
}

void TzvXYRul::changeEvent(QEvent* e) {
    // System colours come from the palette: the kept scale may show an old one.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ApplicationPaletteChange) {
        m_scaleImage.invalidate();
        update();
    }
    QWidget::changeEvent(e);
}

void TzvXYRul::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::MiddleButton) m_tracker.toggleMarkAt(p, e->modifiers());
    Q_EMIT MouseDown(e->button(), e->modifiers(), e->buttons(), p.x(), p.y());
}

void TzvXYRul::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double-click: the double-click handler first, then the press.
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) Q_EMIT DblClick();
    if (e->button() == Qt::MiddleButton) m_tracker.toggleMarkAt(p, e->modifiers());
    Q_EMIT MouseDown(e->button(), e->modifiers(), e->buttons(), p.x(), p.y());
}

void TzvXYRul::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // With the left button held the window is being dragged along: the pointer stays on the
    // same spot of the scale, and the line would only ride along. It comes back with the
    // first move after the release (the window system may not report a leave for a window
    // that moved under a held button).
    if (e->buttons() & Qt::LeftButton)
        m_tracker.forget();
    else
        m_tracker.track(p, e->globalPosition().toPoint(), e->modifiers());
    // Moves without a button come only because of the aids' tracking; the handlers have
    // always seen moves with a button held only.
    if (e->buttons() != Qt::NoButton)
        Q_EMIT MouseMove(e->modifiers(), e->buttons(), p.x(), p.y(), e->globalPosition().toPoint());
}

void TzvXYRul::mouseReleaseEvent(QMouseEvent* e) {
    // Released outside the control after a drag: no leave follows, as the pointer has left
    // already.
    const bool over = placeOf(e->position().toPoint()).has_value();
    if (!over) m_tracker.forget();
    if (e->button() == Qt::RightButton && m_popupMenu && over)
        m_popupMenu->popup(e->globalPosition().toPoint());
}

bool TzvXYRul::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && !m_showHint) return true;
    // The window's own leave is watched too: when the window moves under a held button
    // (a drag that snaps), the control's leave can go missing, and a pointer line would be
    // left standing where the pointer no longer is.
    if (e->type() == QEvent::Show && window() != this) window()->installEventFilter(this);
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize) m_tracker.queueFollow();
    return QWidget::event(e);
}

bool TzvXYRul::eventFilter(QObject* watched, QEvent* e) {
    if (watched == window()) {
        if (e->type() == QEvent::Leave) m_tracker.forget();
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) m_tracker.queueFollow();
    }
    return QWidget::eventFilter(watched, e);
}
