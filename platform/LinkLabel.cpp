#include "platform/LinkLabel.h"

#include "platform/StandIns.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr const char* kOpener = "zvLinkOpener";
constexpr const char* kBeeper = "zvLinkBeeper";

template <class F> void setStandIn(QObject& on, const char* name, F f) {
    if (f)
        zv::standins::set(on, name, f);
    else
        zv::standins::clear(on, name);
}
} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(false);
    // The hover colour can outlast the pointer's leaving by about this many milliseconds.
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &LinkLabel::checkPointer);
}

void LinkLabel::setOpener(QObject& on, Opener f) {
    setStandIn(on, kOpener, std::move(f));
}
void LinkLabel::setBeeper(QObject& on, Beeper f) {
    setStandIn(on, kBeeper, std::move(f));
}

void LinkLabel::setCaption(const QString& caption) {
    if (caption == m_caption) return;
    m_caption = caption;
    update();
}

void LinkLabel::setUrl(const QString& url) {
    if (url == m_url) return;
    m_url = url;
    // The address is on show only while there is no caption.
    if (m_caption.isEmpty()) update();
}

QString LinkLabel::displayText() const {
    return m_caption.isEmpty() ? m_url : m_caption;
}

void LinkLabel::setFontColor(const QColor& c) {
    if (c == m_fontColor) return;
    m_fontColor = c;
    // During a hover the other colour is drawn; the repaint in checkPointer brings in this one.
    if (!m_hover) update();
}

void LinkLabel::adjustWidth() {
    // Changing the caption, address or font does not resize the label, so this has to be called
    // after them.
    resize(QFontMetrics(font()).horizontalAdvance(displayText()), height());
}

bool LinkLabel::pointerIsOver() const {
    if (m_pointerOver) return m_pointerOver();
    // A hidden label counts as left, which ends the hover and stops the polling.
    return isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // The font colour stays what it was; only the drawing colour changes while the
    // pointer is over the label, so leaving restores exactly the remembered colour.
    if (!m_hover) {
        m_hover = true;
        update();
    }
    m_timer.start();
}

void LinkLabel::checkPointer() {
    if (pointerIsOver()) return;
    m_timer.stop();
    m_hover = false;
    update();
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
    QWidget::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool clicked = m_pressed && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    // Cleared wherever the button is released, so a press dragged off the label leaves nothing
    // behind for a later release.
    if (event->button() == Qt::LeftButton) m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    if (clicked) Click();
}

void LinkLabel::Click() {
    Q_EMIT clicked();
    // Read after the signal: a directly connected listener that calls setUrl changes what is
    // opened.
    const QUrl target(m_url.left(MaxUrlLength), QUrl::TolerantMode);
    const std::optional<Opener> opener = zv::standins::find<Opener>(this, kOpener);
    const bool opened = opener ? (*opener)(target) : QDesktopServices::openUrl(target);
    if (opened) return;
    if (const std::optional<Beeper> beeper = zv::standins::find<Beeper>(this, kBeeper))
        (*beeper)();
    else
        QApplication::beep();
}

void LinkLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(currentColor());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, displayText());
}

void LinkLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) update();
    QWidget::changeEvent(event);
}
