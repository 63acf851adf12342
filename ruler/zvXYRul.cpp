#include "ruler/zvXYRul.h"

#include "platform/Monitors.h"
#include "platform/QtCanvas.h"
#include "platform/Screen.h"
#include "platform/ShapedText.h"
#include "ruler/Aids.h"
#include "ruler/Opacity.h"
#include "ruler/RulerModel.h"
#include "ruler/RulerPaint.h"
#include "ruler/RulerState.h"
#include "ruler/Scale.h"
#include "ruler/Turn.h"
#include "ruler/TurnedPaint.h"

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

    // The model starts with the new ruler's values; what remains is the control's own.
    setAlign(alNone);
    setHeight(RulerState::kHeight);
    setWidth(RulerState::kWidth);
}

TzvXYRul::~TzvXYRul() = default;

void TzvXYRul::Invalidate() {
    ++m_repaintRequests;
    m_scaleValid = false;
    // The readout may have changed its text or place with the property.
    m_shownPointerStrip = toControl(pointerStrip());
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
        Invalidate();
        Q_EMIT UnitsChanged(m_state->units);
        return;
    case RulerValue::Orientation:
        // The pointer's and the marks' places no longer mean anything.
        resetAids();
        Invalidate();
        Q_EMIT OrientationChanged(m_state->hRuler);
        return;
    case RulerValue::Font:
        m_parentFont = false;
        forgetFontMeasures();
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
        updatePointerStrip();
        Q_EMIT DrawingScaleChanged();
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
    m_pointer.reset();
    m_rawPointer.reset();
    m_snapped = false;
    m_shownPointerStrip = QRect();
    m_stripPacer.cancel();
    m_turnedValid = false;
    if (m_tenths) {
        m_unturned = unturned;
        setGeometry(turn().box());
    } else {
        setGeometry(unturned);
    }
    ++m_repaintRequests;
    update();
    queueFollowPointer();
    Q_EMIT AngleChanged(m_tenths);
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
    updatePointerStrip();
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
    if (m_measuredText.isNull() || text != m_measuredText) {
        if (!m_metrics) {
            // As a painter on this control takes it: what the font leaves open comes from the
            // control's own font.
            m_deviceFont = QFont(m_font->toQFont().resolve(QFont(font(), this)), this);
            m_metrics.emplace(m_deviceFont, this);
        }
        // Laid out where the paint that follows finds it, and draws it from.
        const int advance = zv::shapedText(m_deviceFont, logicalDpiY(), text).advance;
        m_measuredExtent = QSize(advance, m_metrics->height());
        m_measuredText = text;
    }
    return m_measuredExtent;
}

void TzvXYRul::forgetFontMeasures() {
    m_metrics.reset();
    m_measuredText = QString();
}

QRect TzvXYRul::pointerStrip() const {
    if (!m_pointer || !m_showPointer) return QRect();
    return ::pointerStrip(paintState(), scaleResolution(), aidsState(),
                          [this](const QString& text) { return readoutExtent(text); });
}

void TzvXYRul::updatePointerStrip(Drawn when) {
    // This repaint shows what stands now, and a paced one would show nothing newer.
    m_stripPacer.cancel();
    // Repainted even where the strip stays: the readout's text may differ within it.
    const QRect now = toControl(pointerStrip());
    // A move of a few pixels: one rectangle for both strips. Each rectangle of a repaint is
    // a request of its own to the X server.
    QRegion strips(m_shownPointerStrip.united(now));
    if (!m_shownPointerStrip.intersects(now)) strips = QRegion(m_shownPointerStrip) + now;
    m_shownPointerStrip = now;
    if (strips.isEmpty()) return;
    // A paced repaint is painted at once: a repaint asked for later is one more pass of the
    // event loop, and its wake-up.
    if (when == Drawn::Now)
        repaint(strips);
    else
        update(strips);
}

void TzvXYRul::setPlaceAdjuster(PlaceAdjuster adjuster) {
    m_adjuster = std::move(adjuster);
    adjustPointerAgain();
}

void TzvXYRul::adjustPointerAgain() {
    if (m_pointer && m_rawPointer)
        usePointerPlace(*m_rawPointer, QGuiApplication::queryKeyboardModifiers());
}

Snap TzvXYRul::adjusted(int raw, Qt::KeyboardModifiers keys) const {
    return m_adjuster ? m_adjuster(raw, keys) : Snap{raw, false};
}

void TzvXYRul::trackPointer(QPoint p, QPoint global, Qt::KeyboardModifiers keys) {
    const std::optional<int> place = placeOf(p);
    if (!place) return forgetPointer();
    m_pointerOnScreen = global;
    usePointerPlace(*place, keys);
}

void TzvXYRul::queueFollowPointer() {
    if (!m_pointerOnScreen || m_followQueued) return;
    // Turning, the frame and the length change the window's shape and place in several
    // steps: the pointer is placed once they are all done.
    m_followQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followQueued = false;
            followRestingPointer();
        },
        Qt::QueuedConnection);
}

void TzvXYRul::followRestingPointer() {
    if (!m_pointerOnScreen) return;
    const std::optional<int> place = placeOf(mapFromGlobal(*m_pointerOnScreen));
    if (!place) return forgetPointer();
    usePointerPlace(*place, QGuiApplication::keyboardModifiers());
}

void TzvXYRul::usePointerPlace(int raw, Qt::KeyboardModifiers keys) {
    m_rawPointer = raw;
    const Snap at = adjusted(raw, keys);
    m_lastPointer = at.place;
    if (m_pointer == at.place && m_snapped == at.snapped) {
        // The place stays, yet what lies around it may have changed (the loupe shows it).
        if (m_adjuster) Q_EMIT PointerPlaceChanged();
        return;
    }
    m_pointer = at.place;
    m_snapped = at.snapped;
    m_stripPacer.request(screen());
    Q_EMIT PointerPlaceChanged();
}

void TzvXYRul::forgetPointer() {
    // A place reset by a turn still has its pointer over the ruler, and those who follow the
    // place (the loupe) are told that it has gone.
    if (!m_pointer && !m_pointerOnScreen) return;
    m_pointerOnScreen.reset();
    m_pointer.reset();
    m_rawPointer.reset();
    m_snapped = false;
    m_stripPacer.cancel();
    // The pointer leaves rarely, and after the window has moved or changed its size under
    // the pointer the strip last painted may lie elsewhere: the whole control is put back
    // from the kept scale, which is a copy, not a new drawing.
    update();
    Q_EMIT PointerPlaceChanged();
}

void TzvXYRul::toggleMarkAt(QPoint p, Qt::KeyboardModifiers keys) {
    const std::optional<int> raw = placeOf(p);
    if (!raw) return;
    // The mark goes where the line stands.
    const int at = m_pointer && m_rawPointer == raw ? *m_pointer : adjusted(*raw, keys).place;
    const std::optional<int> changed = toggleMark(m_marks, at);
    if (!changed) return;
    update(toControl(markLine(paintState(), *changed)));
    // The readout measures from the newest mark, so its text changes.
    updatePointerStrip();
}

void TzvXYRul::clearMarks() {
    if (m_marks.isEmpty()) return;
    const RulerPaintState s = paintState();
    for (int m : std::as_const(m_marks))
        update(toControl(markLine(s, m)));
    m_marks.clear();
    updatePointerStrip();
}

void TzvXYRul::resetAids() {
    m_marks.clear();
    m_pointer.reset();
    m_rawPointer.reset();
    m_snapped = false;
    m_lastPointer.reset();
    queueFollowPointer();
}

QString TzvXYRul::readoutText() const {
    const std::optional<int> at = m_pointer ? m_pointer : m_lastPointer;
    if (!at) return QString();
    return scaledReadoutText(*m_state, scaleResolution(), *at, aidsState().reference(),
                             *m_drawingScale);
}

AidsState TzvXYRul::aidsState() const {
    return AidsState{m_pointer,       m_marks,  m_showPointer,
                     *m_drawingScale, m_tenths, m_pointer && m_snapped};
}

void TzvXYRul::paintEvent(QPaintEvent* e) {
    const double r = scaleResolution();
    const QSize scaleSize = rulerSize();
    if (!m_scaleValid || m_scale.size() != scaleSize || m_scaleDrawnAt != r) {
        // An opaque image like the window's own surface, so that text is smoothed the same
        // way as when the scale is drawn on the window directly.
        if (m_scale.size() != scaleSize) m_scale = QImage(scaleSize, QImage::Format_RGB32);
        // A translucent body is let through after drawing, so the scale is drawn alike.
        m_scale.reinterpretAsFormat(QImage::Format_RGB32);
        if (!m_scale.isNull()) {
            QPainter painter(&m_scale);
            QtCanvas canvas(painter);
            Paint(canvas);
        }
        if (const int alpha = bodyAlpha(); alpha < 255)
            zv::opacity::letBodyThrough(m_scale, zv::toQColor(m_state->color).rgb(), alpha);
        m_scaleDrawnAt = r;
        m_scaleValid = true;
        m_turnedValid = false;
    }
    if (m_tenths) return paintTurned(e);
    QPainter painter(this);
    // A translucent body replaces what the window held there instead of lying over it.
    if (m_scale.hasAlphaChannel()) painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : e->region())
        painter.drawImage(rect.topLeft(), m_scale, rect);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_marks.isEmpty() && !(m_pointer && m_showPointer)) return;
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
    if (!m_turnedValid || m_turnedArea != shown) {
        m_turned = turnedImage(m_scale, t, shown);
        m_turnedArea = shown;
        m_turnedMask = t.maskInBox();
        m_turnedValid = true;
    }
    QPainter painter(this);
    if (m_scale.hasAlphaChannel()) painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : e->region())
        painter.drawImage(rect.topLeft(), m_turned, rect.translated(-shown.topLeft()));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_marks.isEmpty() && !(m_pointer && m_showPointer)) return;
    // The aids as on the flat ruler, turned with it and kept on it.
    painter.setClipRegion(m_turnedMask);
    painter.setTransform(t.rulerToBox());
    QtCanvas canvas(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintShownAids(canvas);
}

void TzvXYRul::enterEvent(QEnterEvent* e) {
    trackPointer(e->position().toPoint(), e->globalPosition().toPoint(),
                 QGuiApplication::queryKeyboardModifiers());
    QWidget::enterEvent(e);
}

void TzvXYRul::leaveEvent(QEvent* e) {
    forgetPointer();
    QWidget::leaveEvent(e);
}

void TzvXYRul::resizeEvent(QResizeEvent* e) {
    // Qt repaints the whole control after a resize; near the far end the readout may now
    // stand on the other side, and the next move must take it away from there.
    m_shownPointerStrip = toControl(pointerStrip());
    QWidget::resizeEvent(e);
}

void TzvXYRul::changeEvent(QEvent* e) {
    // System colours come from the palette: the kept scale may show an old one.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ApplicationPaletteChange) {
        m_scaleValid = false;
        update();
    }
    QWidget::changeEvent(e);
}

void TzvXYRul::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::MiddleButton) toggleMarkAt(p, e->modifiers());
    Q_EMIT MouseDown(e->button(), e->modifiers(), e->buttons(), p.x(), p.y());
}

void TzvXYRul::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double-click: the double-click handler first, then the press.
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) Q_EMIT DblClick();
    if (e->button() == Qt::MiddleButton) toggleMarkAt(p, e->modifiers());
    Q_EMIT MouseDown(e->button(), e->modifiers(), e->buttons(), p.x(), p.y());
}

void TzvXYRul::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // With the left button held the window is being dragged along: the pointer stays on the
    // same spot of the scale, and the line would only ride along. It comes back with the
    // first move after the release (the window system may not report a leave for a window
    // that moved under a held button).
    if (e->buttons() & Qt::LeftButton)
        forgetPointer();
    else
        trackPointer(p, e->globalPosition().toPoint(), e->modifiers());
    // Moves without a button come only because of the aids' tracking; the handlers have
    // always seen moves with a button held only.
    if (e->buttons() != Qt::NoButton)
        Q_EMIT MouseMove(e->modifiers(), e->buttons(), p.x(), p.y(), e->globalPosition().toPoint());
}

void TzvXYRul::mouseReleaseEvent(QMouseEvent* e) {
    // Released outside the control after a drag: no leave follows, as the pointer has left
    // already.
    const bool over = placeOf(e->position().toPoint()).has_value();
    if (!over) forgetPointer();
    if (e->button() == Qt::RightButton && m_popupMenu && over)
        m_popupMenu->popup(e->globalPosition().toPoint());
}

bool TzvXYRul::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && !m_showHint) return true;
    // The window's own leave is watched too: when the window moves under a held button
    // (a drag that snaps), the control's leave can go missing, and a pointer line would be
    // left standing where the pointer no longer is.
    if (e->type() == QEvent::Show && window() != this) window()->installEventFilter(this);
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize) queueFollowPointer();
    return QWidget::event(e);
}

bool TzvXYRul::eventFilter(QObject* watched, QEvent* e) {
    if (watched == window()) {
        if (e->type() == QEvent::Leave) forgetPointer();
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) queueFollowPointer();
    }
    return QWidget::eventFilter(watched, e);
}
