#include "window/ScreenAids.h"

#include "platform/Application.h"
#include "platform/Monitors.h"
#include "platform/ScreenPixels.h"
#include "ruler/Turn.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"
#include "settings/Location.h"
#include "window/AidFlags.h"
#include "window/Commands.h"
#include "window/Loupe.h"
#include "window/ScreenFailureText.h"

#include <QToolTip>

using Aid = Extras::Aid;

ScreenAids::ScreenAids(TzvXYRul& ruler, Extras& extras, Commands& commands, QObject* parent)
    : QObject(parent), m_ruler(ruler), m_rulerAlive(&ruler), m_extras(extras),
      m_commands(commands) {
    // A mark shows its aid at work: the setting, unless the screen cannot be read in this run.
    using zv::window::showFlag;
    showFlag(commands, Cmd::KantenFangen, extras, Aid::EdgeSnap,
             [this] { return !unavailable() && m_extras.flag(Aid::EdgeSnap); });
    showFlag(commands, Cmd::Lupe, extras, Aid::Loupe,
             [this] { return !unavailable() && m_extras.flag(Aid::Loupe); });
    for (const Aid aid : {Aid::EdgeSnap, Aid::Loupe})
        zv::window::onFlag(extras, aid, this, [this](bool) { follow(); });
    follow();
}

ScreenAids::~ScreenAids() {
    if (m_following && m_rulerAlive) m_ruler.setPlaceAdjuster({});
    delete m_loupe;
}

QRect ScreenAids::rulerOnScreen() const {
    return QRect(m_ruler.mapToGlobal(QPoint(0, 0)), m_ruler.size());
}

bool ScreenAids::unavailable() const {
    return m_pixels && m_pixels->failure();
}

bool ScreenAids::wanted() const {
    return !unavailable() && (m_extras.flag(Aid::EdgeSnap) || m_extras.flag(Aid::Loupe));
}

void ScreenAids::toggleEdgeSnap() {
    toggle(Aid::EdgeSnap);
}

void ScreenAids::toggleLoupe() {
    toggle(Aid::Loupe);
}

void ScreenAids::toggle(Extras::Aid aid) {
    if (unavailable()) {
        // The setting stays as the user left it for the next start; the row stays unchecked
        // and says again why.
        sayWhyUnavailable();
        return;
    }
    m_extras.setFlag(aid, !m_extras.flag(aid));
}

void ScreenAids::follow() {
    const bool on = wanted();
    if (on != m_following) {
        m_following = on;
        // The ruler's tool tip would lie over the rows beside the ruler that the aids read.
        m_ruler.setShowHint(!on);
        if (on) QToolTip::hideText();
        if (on) {
            connect(&m_ruler, &TzvXYRul::pointerPlaceChanged, this, &ScreenAids::pointerChanged);
            m_ruler.setPlaceAdjuster(
                [this](int place, Qt::KeyboardModifiers keys) { return adjust(place, keys); });
        } else {
            disconnect(&m_ruler, &TzvXYRul::pointerPlaceChanged, this, &ScreenAids::pointerChanged);
            m_ruler.setPlaceAdjuster({});
            hideLoupe();
            endHover();
            return;
        }
    }
    // One of the two changed while both stay wanted: the place and the loupe as they are now.
    if (on) {
        m_ruler.adjustPointerAgain();
        if (!m_extras.flag(Aid::Loupe)) hideLoupe();
    }
}

Snap ScreenAids::adjust(int place, Qt::KeyboardModifiers keys) {
    const Snap free{place, false};
    if (unavailable()) return free;
    if (!m_pixels) {
        m_pixels = m_pixelsMaker ? m_pixelsMaker(this)
                                 : new zv::ScreenPixels(zv::currentScreenAccess(), this);
        // Whatever a screenshot portal names, our own settings are never removed.
        m_pixels->keepFile(zv::location::settingsFile());
        // Reported from within a read, which runs inside the ruler's own handling of a move:
        // the aids are taken down once that is over.
        connect(m_pixels, &zv::ScreenPixels::failed, this, [this] {
            QMetaObject::invokeMethod(this, &ScreenAids::failed, Qt::QueuedConnection);
        });
        connect(m_pixels, &zv::ScreenPixels::becameReady, &m_ruler, &TzvXYRul::adjustPointerAgain);
    }
    if (!m_pixels->hovering()) m_pixels->beginHover();
    if (!m_extras.flag(Aid::EdgeSnap) || (keys & Qt::ShiftModifier) || !m_pixels->ready())
        return free;

    const QRect ruler = unturnedOnScreen();
    const TickedEdge edge = tickedEdge(m_ruler.state());
    const bool horizontal = isHorizontal(edge);
    const int first = horizontal ? ruler.left() : ruler.top();
    const int at = first + place;
    const QRect part = snapArea(ruler, edge, at);
    if (m_ruler.angle() != 0) {
        const QImage pixels = readAround(part);
        if (pixels.isNull()) return free;
        const Snap snap =
            snapToEdge(pixels, along(edge), horizontal ? part.left() : part.top(), at);
        return Snap{snap.place - first, snap.snapped};
    }
    // With the loupe on as well, one read serves both: the loupe's area around every place
    // the pointer can snap to holds the strip's part too. Each read is a round trip to the
    // X server, which costs more than the few pixels more; so a read reaches a little ahead
    // along the ruler and serves the moves of the frame it was taken in.
    QRect needed = part;
    if (m_extras.flag(Aid::Loupe)) {
        const int shift = edges::kReach;
        needed |= loupeArea(ruler, edge, at - shift) | loupeArea(ruler, edge, at + shift);
    }
    if (!keptReadHolds(needed)) {
        const QRect area = horizontal ? needed.adjusted(-kReadAhead, 0, kReadAhead, 0)
                                      : needed.adjusted(0, -kReadAhead, 0, kReadAhead);
        m_read = m_pixels->read(area);
        if (m_read.isNull()) return free;
        m_readArea = area;
        m_readAge.start();
    }
    const Snap snap =
        snapToEdge(partOfRead(part), along(edge), horizontal ? part.left() : part.top(), at);
    return Snap{snap.place - first, snap.snapped};
}

QRect ScreenAids::unturnedOnScreen() const {
    // The ruler's own rectangle is kept in its container's coordinates, as its box is.
    const QPoint container = m_ruler.mapToGlobal(QPoint(0, 0)) - m_ruler.pos();
    return QRect(m_ruler.Left(), m_ruler.Top(), m_ruler.Width(), m_ruler.Height())
        .translated(container);
}

QRect ScreenAids::snapArea(const QRect& ruler, TickedEdge edge, int at) {
    // Only the part of the strip within reach of the pointer can hold the edge it snaps to:
    // one pixel more on each side, as an edge lies between two pixels.
    const QRect strip = sampledStrip(ruler, edge);
    const int reach = edges::kReach + 1;
    const QRect near = isHorizontal(edge)
                           ? QRect(at - reach, strip.top(), 2 * reach + 1, strip.height())
                           : QRect(strip.left(), at - reach, strip.width(), 2 * reach + 1);
    return near & strip;
}

QImage ScreenAids::readAround(const QRect& flat) {
    if (m_ruler.angle() == 0) return m_pixels->read(flat);
    const zv::turn::TurnedRuler turned(unturnedOnScreen(), m_ruler.angle());
    const QList<QPoint> points = turnedPixels(turned, flat);
    const QRect bounds = boundsOf(points);
    const QImage read = m_pixels->read(bounds);
    if (read.isNull()) return {};
    return straightened(read, bounds, flat.size(), points);
}

bool ScreenAids::keptReadHolds(const QRect& area) const {
    // Younger than a frame of the screen: what the screen showed then is what it shows now,
    // as far as anyone can see.
    return !m_read.isNull() && m_readArea.contains(area) &&
           m_readAge.elapsed() < FramePacer::frameMs(m_ruler.screen());
}

QImage ScreenAids::partOfRead(const QRect& part) const {
    if (part == m_readArea) return m_read;
    // A view into the pixels read, without a copy: used before the next read.
    const QPoint at = part.topLeft() - m_readArea.topLeft();
    return QImage(m_read.constScanLine(at.y()) + at.x() * 4, part.width(), part.height(),
                  m_read.bytesPerLine(), m_read.format());
}

void ScreenAids::dropRead() {
    m_read = QImage();
    m_readArea = QRect();
}

bool ScreenAids::loupeShows() const {
    return m_ruler.pointerPosition() && m_extras.flag(Aid::Loupe) && !unavailable() && m_pixels &&
           m_pixels->ready();
}

void ScreenAids::pointerChanged() {
    if (!m_ruler.pointerPosition()) {
        hideLoupe();
        endHover();
        return;
    }
    if (loupeShows())
        m_loupePacer.request(m_ruler.screen());
    else
        hideLoupe();
}

void ScreenAids::refreshLoupe() {
    if (loupeShows()) showLoupe();
}

void ScreenAids::showLoupe() {
    const QRect ruler = unturnedOnScreen();
    const TickedEdge edge = tickedEdge(m_ruler.state());
    const int first = isHorizontal(edge) ? ruler.left() : ruler.top();
    const int at = first + *m_ruler.pointerPosition();
    const QRect area = loupeArea(ruler, edge, at);
    const QImage pixels =
        m_ruler.angle() == 0 && keptReadHolds(area) ? partOfRead(area).copy() : readAround(area);
    if (pixels.isNull()) return hideLoupe();
    if (!m_loupe) m_loupe = new Loupe();
    m_loupe->setPixels(pixels, edge, m_ruler.readoutText());
    const QSize size = m_loupe->sizeFor(edge);
    if (m_ruler.angle() == 0) {
        const QRect desktop = zv::desktopRect();
        const QRect shown = m_loupe->isVisible() ? m_loupe->geometry() : QRect();
        const QRect place =
            followLoupe(shown, placeLoupe(ruler, edge, desktop, size, at), edge, desktop);
        if (place != shown) m_loupe->setGeometry(place);
    } else {
        // Beside the turned ruler's box and all that is read around it, on the side away from
        // where the ticked edge now faces.
        const zv::turn::TurnedRuler turned(ruler, m_ruler.angle());
        QRect covered = rulerOnScreen() | boundsOf(turnedPixels(turned, area));
        if (const std::optional<int> raw = m_ruler.unadjustedPointerPosition())
            covered |= boundsOf(turnedPixels(turned, snapArea(ruler, edge, first + *raw)));
        const TickedEdge facing = facingSide(edge, m_ruler.angle());
        // The loupe's middle pixel: the first one beyond the ticked edge at the place.
        const QPoint centre = turnedPixels(turned, QRect(area.center(), QSize(1, 1))).value(0);
        m_loupe->setGeometry(placeLoupe(covered, facing, zv::desktopRect(), size,
                                        isHorizontal(facing) ? centre.x() : centre.y()));
    }
    if (!m_loupe->isVisible()) m_loupe->show();
}

QString ScreenAids::shownColour() const {
    // A hidden loupe keeps the pixels it last showed, which the screen may no longer hold.
    if (!m_loupe || !m_loupe->isVisible()) return {};
    return m_loupe->colourName();
}

void ScreenAids::hideLoupe() {
    m_loupePacer.cancel();
    if (m_loupe) m_loupe->hide();
}

void ScreenAids::endHover() {
    dropRead();
    if (m_pixels) m_pixels->endHover();
}

void ScreenAids::failed() {
    follow();
    sayWhyUnavailable();
}

void ScreenAids::sayWhyUnavailable() {
    m_commands.markChanged(Cmd::KantenFangen);
    m_commands.markChanged(Cmd::Lupe);
    TApplication::ShowException(zv::screenFailureMessage(*m_pixels->failure()));
}
