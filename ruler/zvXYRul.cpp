#include "ruler/zvXYRul.h"

#include "platform/QtCanvas.h"
#include "platform/Screen.h"
#include "ruler/RulerPaint.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

TzvXYRul::TzvXYRul(QWidget* owner) : QWidget(owner), m_font(new TFont(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(m_font, &TFont::changed, this, [this] {
        m_parentFont = false;
        Invalidate();
    });

    setAlign(alNone);
    setColor(0x80FFFF);
    setHeight(19);
    setWidth(200);
    m_units = unCM;
    m_offset = 0;
    m_offsetUnit = unOnePixel;
    m_font->setName(QStringLiteral("Arial"));
    m_font->setSize(8);
    m_font->setColor(zv::clBlue);
    setPositionH(alhBottom);
}

void TzvXYRul::Invalidate() {
    ++m_repaintRequests;
    update();
}

void TzvXYRul::setBounds(int left, int top, int w, int h) {
    // Within what a widget can be, so the rectangle's far edges stay within 32 bits.
    const QRect r(qBound(-QWIDGETSIZE_MAX, left, QWIDGETSIZE_MAX),
                  qBound(-QWIDGETSIZE_MAX, top, QWIDGETSIZE_MAX), qBound(0, w, QWIDGETSIZE_MAX),
                  qBound(0, h, QWIDGETSIZE_MAX));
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
    if (m_align == alClient)
        setBounds(clientRect.x(), clientRect.y(), clientRect.width(), clientRect.height());
}

void TzvXYRul::setColor(TColor c) {
    m_parentColor = false;
    if (c == m_color) return;
    m_color = c;
    Invalidate();
}

void TzvXYRul::setFont(TFont* f) {
    if (f) {
        m_font->Assign(*f);
        m_parentFont = false;
    }
}

void TzvXYRul::setPositionH(TPositionH v) {
    if (v == m_positionH) return;
    m_positionH = v;
    m_positionV = alvNone;
    m_hRuler = true;
    Invalidate();
}

void TzvXYRul::setPositionV(TPositionV v) {
    if (v == m_positionV) return;
    m_positionV = v;
    m_positionH = alhNone;
    m_hRuler = false;
    Invalidate();
}

void TzvXYRul::setUnits(TUnits v) {
    if (v == m_units) return;
    m_units = v;
    Invalidate();
}

void TzvXYRul::setOffset(qint32 v) {
    if (v == m_offset) return;
    m_offset = v;
    Invalidate();
}

void TzvXYRul::setOffsetUnit(TOffsetUnits v) {
    if (v == m_offsetUnit) return;
    m_offsetUnit = v;
    Invalidate();
}

void TzvXYRul::Paint(Canvas& canvas) const {
    RulerPaintState s;
    s.hRuler = m_hRuler;
    s.positionH = m_positionH;
    s.positionV = m_positionV;
    s.units = m_units;
    s.offset = m_offset;
    s.offsetUnit = m_offsetUnit;
    s.color = m_color;
    s.font = m_font;
    s.width = width();
    s.height = height();
    paintRuler(canvas, s, zv::screenPixelsPerInch());
}

void TzvXYRul::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas(painter);
    Paint(canvas);
}

void TzvXYRul::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Q_EMIT MouseDown(e->button(), e->modifiers(), e->buttons(), p.x(), p.y());
}

void TzvXYRul::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double-click: the double-click handler first, then the press.
    if (e->button() == Qt::LeftButton) Q_EMIT DblClick();
    const QPoint p = e->position().toPoint();
    Q_EMIT MouseDown(e->button(), e->modifiers(), e->buttons(), p.x(), p.y());
}

void TzvXYRul::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Q_EMIT MouseMove(e->modifiers(), e->buttons(), p.x(), p.y(), e->globalPosition().toPoint());
}

void TzvXYRul::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton && m_popupMenu && rect().contains(e->position().toPoint()))
        m_popupMenu->popup(e->globalPosition().toPoint());
}

bool TzvXYRul::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && !m_showHint) return true;
    return QWidget::event(e);
}
