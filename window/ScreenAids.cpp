#include "window/ScreenAids.h"

#include "platform/Application.h"
#include "platform/Monitors.h"
#include "platform/ScreenPixels.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"
#include "window/Commands.h"
#include "window/Loupe.h"

namespace {
ScreenAids::PixelsMaker& pixelsMaker() {
    static ScreenAids::PixelsMaker maker;
    return maker;
}
const QString kSnapAction = QStringLiteral("ActionKantenFangen");
const QString kLoupeAction = QStringLiteral("ActionLupe");
} // namespace

void ScreenAids::setPixelsMaker(PixelsMaker maker) {
    pixelsMaker() = std::move(maker);
}

ScreenAids::ScreenAids(TzvXYRul& ruler, Extras& extras, Commands& commands, QObject* parent)
    : QObject(parent), m_ruler(ruler), m_rulerAlive(&ruler), m_extras(extras),
      m_commands(commands) {
    commands.followCheck(kSnapAction, extras.edgeSnap(), &extras, &Extras::edgeSnapChanged);
    commands.followCheck(kLoupeAction, extras.loupe(), &extras, &Extras::loupeChanged);
    commands.bind(kSnapAction, [this] { toggle(&Extras::edgeSnap, &Extras::setEdgeSnap); });
    commands.bind(kLoupeAction, [this] { toggle(&Extras::loupe, &Extras::setLoupe); });
    connect(&extras, &Extras::edgeSnapChanged, this, &ScreenAids::follow);
    connect(&extras, &Extras::loupeChanged, this, &ScreenAids::follow);
    follow();
}

ScreenAids::~ScreenAids() {
    if (m_following && m_rulerAlive) m_ruler.setPlaceAdjuster({});
    delete m_loupe;
}

QRect ScreenAids::rulerOnScreen() const {
    return QRect(m_ruler.mapToGlobal(QPoint(0, 0)), m_ruler.size());
}

bool ScreenAids::wanted() const {
    return !m_unavailable && (m_extras.edgeSnap() || m_extras.loupe());
}

void ScreenAids::toggle(bool (Extras::*get)() const, void (Extras::*set)(bool)) {
    if (m_unavailable) {
        // The setting stays as the user left it for the next start; the row stays unchecked
        // and says again why.
        m_commands.setChecked(kSnapAction, false);
        m_commands.setChecked(kLoupeAction, false);
        TApplication::ShowException(m_failureMessage);
        return;
    }
    (m_extras.*set)(!(m_extras.*get)());
}

void ScreenAids::follow() {
    const bool on = wanted();
    if (on != m_following) {
        m_following = on;
        if (on) {
            connect(&m_ruler, &TzvXYRul::PointerPlaceChanged, this, &ScreenAids::pointerChanged);
            m_ruler.setPlaceAdjuster(
                [this](int place, Qt::KeyboardModifiers keys) { return adjust(place, keys); });
        } else {
            disconnect(&m_ruler, &TzvXYRul::PointerPlaceChanged, this, &ScreenAids::pointerChanged);
            m_ruler.setPlaceAdjuster({});
            hideLoupe();
            endHover();
            return;
        }
    }
    // One of the two changed while both stay wanted: the place and the loupe as they are now.
    if (on) {
        m_ruler.adjustPointerAgain();
        if (!m_extras.loupe()) hideLoupe();
    }
}

Snap ScreenAids::adjust(int place, Qt::KeyboardModifiers keys) {
    const Snap free{place, false};
    // A turned ruler has no straight strip beyond its edge.
    if (m_unavailable || m_ruler.angle() != 0) return free;
    if (!m_pixels) {
        m_pixels = pixelsMaker() ? pixelsMaker()(this)
                                 : new zv::ScreenPixels(zv::currentScreenAccess(), this);
        // Reported from within a read, which runs inside the ruler's own handling of a move:
        // the aids are taken down once that is over.
        connect(m_pixels, &zv::ScreenPixels::failed, this, [this](zv::ScreenFailure why) {
            m_unavailable = true;
            QMetaObject::invokeMethod(
                this, [this, why] { failed(why); }, Qt::QueuedConnection);
        });
        connect(m_pixels, &zv::ScreenPixels::becameReady, &m_ruler, &TzvXYRul::adjustPointerAgain);
    }
    if (!m_pixels->hovering()) m_pixels->beginHover();
    if (!m_extras.edgeSnap() || (keys & Qt::ShiftModifier) || !m_pixels->ready()) return free;

    const QRect ruler = rulerOnScreen();
    const TickedEdge edge = tickedEdge(m_ruler.state());
    const bool horizontal = isHorizontal(edge);
    const int first = horizontal ? ruler.left() : ruler.top();
    const int at = first + place;
    // Only the part of the strip within reach of the pointer can hold the edge it snaps to:
    // one pixel more on each side, as an edge lies between two pixels.
    const QRect strip = sampledStrip(ruler, edge);
    const int reach = edges::kReach + 1;
    const QRect near = horizontal ? QRect(at - reach, strip.top(), 2 * reach + 1, strip.height())
                                  : QRect(strip.left(), at - reach, strip.width(), 2 * reach + 1);
    const QRect part = near & strip;
    const QImage pixels = m_pixels->read(part);
    if (pixels.isNull()) return free;
    const Snap snap = snapToEdge(pixels, along(edge), horizontal ? part.left() : part.top(), at);
    return Snap{snap.place - first, snap.snapped};
}

void ScreenAids::pointerChanged() {
    if (!m_ruler.pointerPosition()) {
        hideLoupe();
        endHover();
        return;
    }
    if (m_extras.loupe() && !m_unavailable && m_ruler.angle() == 0 && m_pixels && m_pixels->ready())
        showLoupe();
    else
        hideLoupe();
}

void ScreenAids::showLoupe() {
    const QRect ruler = rulerOnScreen();
    const TickedEdge edge = tickedEdge(m_ruler.state());
    const int at = (isHorizontal(edge) ? ruler.left() : ruler.top()) + *m_ruler.pointerPosition();
    const QImage pixels = m_pixels->read(loupeArea(ruler, edge, at));
    if (pixels.isNull()) return hideLoupe();
    if (!m_loupe) m_loupe = new Loupe();
    m_loupe->setPixels(pixels, edge, m_ruler.readoutText());
    const QSize size = m_loupe->sizeFor(edge);
    m_loupe->setGeometry(placeLoupe(ruler, edge, zv::desktopRect(), size, at));
    if (!m_loupe->isVisible()) m_loupe->show();
}

void ScreenAids::hideLoupe() {
    if (m_loupe) m_loupe->hide();
}

void ScreenAids::endHover() {
    if (m_pixels) m_pixels->endHover();
}

void ScreenAids::failed(zv::ScreenFailure why) {
    m_failureMessage = zv::screenFailureMessage(why);
    follow();
    m_commands.setChecked(kSnapAction, false);
    m_commands.setChecked(kLoupeAction, false);
    TApplication::ShowException(m_failureMessage);
}
