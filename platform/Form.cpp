#include "platform/Form.h"

#include "platform/Colors.h"
#include "platform/Screen.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
}

TForm::TForm(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags),
      m_formStyle(flags.testFlag(Qt::WindowStaysOnTopHint) ? fsStayOnTop : fsNormal) {
    setMouseTracking(true);
    m_normalCheck.setSingleShot(true);
    m_normalCheck.setInterval(0);
    connect(&m_normalCheck, &QTimer::timeout, this, [this] {
        if (!(windowState() & kNotNormal)) m_normalBounds = bounds();
    });
}

// --- geometry ---------------------------------------------------------------------------

TForm::GeometryBatch::GeometryBatch(TForm* form) : m_form(form) {
    if (m_form->m_batch == 0) m_form->m_pending = m_form->bounds();
    ++m_form->m_batch;
}

TForm::GeometryBatch::~GeometryBatch() {
    if (--m_form->m_batch == 0) m_form->applyPending();
}

void TForm::applyPending() {
    if (m_layout) m_laidOut = m_pending;
    if (windowRect(m_pending) == geometry() && !m_placeAgain) return;
    m_placeAgain = false;
    requestWindow(m_pending);
}

void TForm::requestWindow(const QRect& b) {
    if (m_layout) m_laidOut = b;
    setGeometry(windowRect(b));
    ++m_geometryRequests;
    noteRequestedBounds();
}

void TForm::setWindowLayout(WindowLayout layout) {
    const QRect b = bounds();
    m_layout = std::move(layout);
    if (m_layout) m_laidOut = b;
    // The bounds keep their size; what the window system reports for the new rectangle is
    // no size of the form's.
    m_handledSize = windowRect(b).size();
    if (m_batch > 0)
        m_pending = b;
    else if (windowRect(b) != geometry())
        requestWindow(b);
}

// The window system moved a laid-out window (a window manager's placement): the bounds go
// with it. A size it chose is no size of the bounds, which keep theirs.
void TForm::followSystemBounds() {
    if (!m_layout || m_batch > 0) return;
    const QRect w = windowRect(m_laidOut);
    if (w.topLeft() != geometry().topLeft())
        m_laidOut.translate(geometry().topLeft() - w.topLeft());
}

void TForm::setBounds(int left, int top, int width, int height) {
    // The X window system places and sizes windows in 16 bits; a value beyond that (a
    // hand-edited settings file) is taken as the nearest one it can show.
    const QRect target(qBound(-kMaxCoordinate, left, kMaxCoordinate),
                       qBound(-kMaxCoordinate, top, kMaxCoordinate),
                       qBound(1, width, kMaxCoordinate), qBound(1, height, kMaxCoordinate));
    const QRect old = bounds();
    if (target == old) return;
    if (m_batch > 0)
        m_pending = target;
    else
        requestWindow(target);
    // Every size change takes effect at once, also before the window system has carried
    // it out (or, for a hidden form, before it is shown).
    if (target.size() != old.size()) sizeChanged();
}

void TForm::sizeChanged() {
    m_handledSize = windowRect(bounds()).size();
    resized();
    update();
}

void TForm::setClientWidth(int v) {
    setWidth(zv::clampToInt((long long)v + (m_borderStyle == bsNone ? 0 : 2 * kBorder)));
}

void TForm::setClientHeight(int v) {
    setHeight(
        zv::clampToInt((long long)v + (m_borderStyle == bsNone ? 0 : 2 * kBorder + kCaptionBar)));
}

QRect TForm::clientRectangle() const {
    const QRect r(0, 0, Width(), Height());
    if (m_borderStyle == bsNone) return r;
    return r.adjusted(kBorder, kBorder + kCaptionBar, -kBorder, -kBorder);
}

void TForm::resizeEvent(QResizeEvent*) {
    followSystemBounds();
    noteSystemBounds();
    // A size the window system chose (a maximise, a window manager's resize); sizes the
    // form asked for itself were handled when they were set.
    if (m_batch == 0 && size() != m_handledSize) {
        ++m_inSystemResize;
        sizeChanged();
        --m_inSystemResize;
    }
}

void TForm::moveEvent(QMoveEvent*) {
    followSystemBounds();
    noteSystemBounds();
}

// The normal rectangle is what the program asked for, or what the window system gave a
// window in the normal state. A window system that maximises may report the new size
// before the new state, so its bounds count only once the state that follows them is
// known: after the events that arrived with them.
void TForm::noteSystemBounds() {
    if (windowState() & kNotNormal || m_normalCheck.isActive()) return;
    m_normalCheck.start();
}

void TForm::noteRequestedBounds() {
    if (!(windowState() & kNotNormal) && m_inSystemResize == 0) m_normalBounds = bounds();
}

QRect TForm::normalBounds() const {
    return (windowState() & kNotNormal) && m_normalBounds.isValid() ? m_normalBounds : bounds();
}

void TForm::setCaption(const QString& c) {
    m_caption = c;
    update();
}

void TForm::setBorderStyle(TFormBorderStyle s) {
    if (s == m_borderStyle) return;
    // Width and Height are the outer bounds: the frame takes its room inside them, and
    // the resize handling lays out the new client area.
    m_borderStyle = s;
    sizeChanged();
    Q_EMIT borderStyleChanged(s);
}

void TForm::placeNewWindow(const QRect& b) {
    if (m_batch > 0) {
        m_pending = b;
        m_placeAgain = true;
    } else {
        setGeometry(windowRect(b));
        ++m_geometryRequests;
    }
}

void TForm::setFormStyle(TFormStyle s) {
    if (s == m_formStyle) return;
    m_formStyle = s;
    const QRect b = bounds();
    const bool wasVisible = isVisible();
    // Changing the flag re-creates the native window, which hides it: the new one is given
    // the place and size the form has, in a batch by the batch's one request.
    setWindowFlag(Qt::WindowStaysOnTopHint, s == fsStayOnTop);
    placeNewWindow(b);
    if (wasVisible) show();
    Q_EMIT formStyleChanged(s);
}

void TForm::setAlphaChannel(bool on) {
    if (on == hasAlphaChannel()) return;
    ++m_alphaChanges;
    const bool wasCreated = testAttribute(Qt::WA_WState_Created);
    const bool wasVisible = isVisible();
    const bool hadKeyboard = isActiveWindow();
    const QRegion shape = mask();
    if (wasVisible) hide();
    // Qt chooses the visual from the attribute when it makes the native window, and only
    // then: the old one goes, and a new one is made with the attribute in place.
    if (wasCreated) destroy(true, true);
    setAttribute(Qt::WA_TranslucentBackground, on);
    // Qt leaves the background undrawn for an alpha channel; without one it is drawn again.
    if (!on) setAttribute(Qt::WA_NoSystemBackground, false);
    if (!wasCreated) return;
    create();
    if (!shape.isEmpty()) {
        clearMask();
        setMask(shape);
    }
    placeNewWindow(bounds());
    if (!wasVisible) return;
    show();
    if (hadKeyboard) activateWindow();
}

// --- the frame --------------------------------------------------------------------------

QRect TForm::closeButtonRect() const {
    return QRect(Width() - kBorder - kCloseButton - 2, kBorder + (kCaptionBar - kCloseButton) / 2,
                 kCloseButton, kCloseButton);
}

int TForm::frameHitTest(QPoint p) const {
    if (m_borderStyle == bsNone || clientRectangle().contains(p)) return HitNone;
    if (closeButtonRect().contains(p)) return HitClose;
    int hit = HitNone;
    if (p.x() < kBorder) hit |= HitLeft;
    if (p.x() >= Width() - kBorder) hit |= HitRight;
    if (p.y() < kBorder) hit |= HitTop;
    if (p.y() >= Height() - kBorder) hit |= HitBottom;
    return hit == HitNone ? HitCaption : hit;
}

void TForm::updateFrameCursor(QPoint p) {
    const int hit = frameHitTest(p);
    const bool horizontal = hit & (HitLeft | HitRight);
    const bool vertical = hit & (HitTop | HitBottom);
    if (horizontal && vertical)
        setCursor(((hit & HitLeft) != 0) == ((hit & HitTop) != 0) ? Qt::SizeFDiagCursor
                                                                  : Qt::SizeBDiagCursor);
    else if (horizontal)
        setCursor(Qt::SizeHorCursor);
    else if (vertical)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void TForm::paintEvent(QPaintEvent*) {
    if (m_borderStyle == bsNone) return;
    QPainter p(this);
    const QRect r = rect();
    const QColor face = zv::toQColor(zv::clBtnFace);
    p.fillRect(r, face);
    // Raised outer edge.
    p.setPen(face.lighter(150));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(face.darker(200));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // Caption bar.
    const QRect bar(kBorder, kBorder, r.width() - 2 * kBorder, kCaptionBar - 1);
    const bool active = isActiveWindow();
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, active ? QColor(10, 36, 106) : QColor(128, 128, 128));
    gradient.setColorAt(1, active ? QColor(166, 202, 240) : QColor(192, 192, 192));
    p.fillRect(bar, gradient);
    QFont captionFont(QStringLiteral("MS Sans Serif"));
    captionFont.setPixelSize(11);
    captionFont.setBold(true);
    p.setFont(captionFont);
    p.setPen(Qt::white);
    p.drawText(bar.adjusted(3, 0, -kCloseButton - 4, 0), Qt::AlignVCenter | Qt::AlignLeft,
               m_caption);
    // Close button.
    const QRect cb = closeButtonRect();
    p.fillRect(cb, face);
    p.setPen(m_closePressed ? face.darker(200) : Qt::white);
    p.drawLine(cb.topLeft(), cb.topRight());
    p.drawLine(cb.topLeft(), cb.bottomLeft());
    p.setPen(m_closePressed ? Qt::white : face.darker(200));
    p.drawLine(cb.bottomLeft(), cb.bottomRight());
    p.drawLine(cb.topRight(), cb.bottomRight());
    p.setPen(QPen(Qt::black, 1.5));
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cross =
        QRectF(cb).adjusted(3.5, 3.5, -3.5, -3.5).translated(m_closePressed, m_closePressed);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
}

void TForm::mousePressEvent(QMouseEvent* e) {
    const int hit = frameHitTest(e->position().toPoint());
    if (e->button() != Qt::LeftButton || hit == HitNone) return QWidget::mousePressEvent(e);
    m_frameGrab = hit;
    m_grabGlobal = e->globalPosition().toPoint();
    m_grabBounds = bounds();
    if (hit == HitClose) {
        m_closePressed = true;
        update(closeButtonRect());
    }
}

void TForm::mouseMoveEvent(QMouseEvent* e) {
    if (m_frameGrab == HitNone) {
        updateFrameCursor(e->position().toPoint());
        return;
    }
    const QPoint d = e->globalPosition().toPoint() - m_grabGlobal;
    if (m_frameGrab == HitClose) {
        const bool inside = closeButtonRect().contains(e->position().toPoint());
        if (inside != m_closePressed) {
            m_closePressed = inside;
            update(closeButtonRect());
        }
        return;
    }
    GeometryBatch batch(this);
    if (m_frameGrab == HitCaption) {
        setBounds(m_grabBounds.x() + d.x(), m_grabBounds.y() + d.y(), m_grabBounds.width(),
                  m_grabBounds.height());
        return;
    }
    QRect r = m_grabBounds;
    if (m_frameGrab & HitLeft) r.setLeft(qMin(r.left() + d.x(), r.right() + 1 - kMinimumFramed));
    if (m_frameGrab & HitRight) r.setRight(qMax(r.right() + d.x(), r.left() - 1 + kMinimumFramed));
    if (m_frameGrab & HitTop) r.setTop(qMin(r.top() + d.y(), r.bottom() + 1 - kMinimumFramed));
    if (m_frameGrab & HitBottom)
        r.setBottom(qMax(r.bottom() + d.y(), r.top() - 1 + kMinimumFramed));
    setBounds(r.x(), r.y(), r.width(), r.height());
}

void TForm::mouseReleaseEvent(QMouseEvent* e) {
    const int grab = m_frameGrab;
    m_frameGrab = HitNone;
    if (grab == HitClose) {
        const bool inside = closeButtonRect().contains(e->position().toPoint());
        m_closePressed = false;
        update(closeButtonRect());
        if (inside) closeButtonClicked();
        return;
    }
    if (grab == HitNone) QWidget::mouseReleaseEvent(e);
}
