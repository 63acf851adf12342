#include "window/Loupe.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstdlib>

namespace {

// The centre of the pixels along: the pointer's place.
constexpr int kCentre = loupe::kAlong / 2;
// Around the enlarged pixels, and on each side of the centre squares: room for their outline.
constexpr int kMargin = 1;
constexpr int kGutter = 1;
constexpr int kCaptionPadding = 2;
// The outline of the centre squares, in the colour of the pointer line it stands for.
const QColor kOutline(255, 0, 0);

// `start` moved so that [start, start + length) lies within [low, high], as far as it fits.
int keepWithin(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length + 1));
}

// Each pixel of an opaque picture as a kZoom x kZoom square; null for other pictures.
QImage zoomedIn(const QImage& pixels) {
    if (pixels.format() != QImage::Format_RGB32) return {};
    const int zoom = loupe::kZoom;
    QImage out(pixels.size() * zoom, QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y * zoom));
        for (int x = 0; x < pixels.width(); ++x)
            std::fill_n(row + x * zoom, zoom, from[x]);
        for (int k = 1; k < zoom; ++k)
            std::copy_n(row, out.width(), reinterpret_cast<QRgb*>(out.scanLine(y * zoom + k)));
    }
    return out;
}

} // namespace

QRect loupeArea(const QRect& ruler, TickedEdge edge, int at) {
    using namespace loupe;
    const int beyond = kAcross - kInside;
    switch (edge) {
    case TickedEdge::Bottom:
        return QRect(at - kCentre, ruler.bottom() + 1 - kInside, kAlong, kAcross);
    case TickedEdge::Top:
        return QRect(at - kCentre, ruler.top() - beyond, kAlong, kAcross);
    case TickedEdge::Right:
        return QRect(ruler.right() + 1 - kInside, at - kCentre, kAcross, kAlong);
    case TickedEdge::Left:
        return QRect(ruler.left() - beyond, at - kCentre, kAcross, kAlong);
    }
    return {};
}

QRect placeLoupe(const QRect& ruler, TickedEdge edge, const QRect& desktop, QSize size, int at) {
    const QRect area = loupeArea(ruler, edge, at);
    const bool horizontal = isHorizontal(edge);
    // Across the scale: the start of the loupe on the ruler's other side and beyond the
    // area, and whether the desktop holds it there.
    int other = 0, far = 0;
    switch (edge) {
    case TickedEdge::Bottom:
        other = ruler.top() - size.height();
        far = area.bottom() + 1;
        break;
    case TickedEdge::Top:
        other = ruler.bottom() + 1;
        far = area.top() - size.height();
        break;
    case TickedEdge::Right:
        other = ruler.left() - size.width();
        far = area.right() + 1;
        break;
    case TickedEdge::Left:
        other = ruler.right() + 1;
        far = area.left() - size.width();
        break;
    }
    const int low = horizontal ? desktop.top() : desktop.left();
    const int high = horizontal ? desktop.bottom() : desktop.right();
    const int across = horizontal ? size.height() : size.width();
    const auto room = [&](int start) {
        return std::min(start, high - across + 1) - std::max(start, low) + across;
    };
    int start = other;
    if (room(other) < across) {
        if (room(far) >= across)
            start = far;
        else
            start = keepWithin(room(far) > room(other) ? far : other, across, low, high);
    }

    const int alongLength = horizontal ? size.width() : size.height();
    const int alongStart =
        horizontal ? keepWithin(at - alongLength / 2, alongLength, desktop.left(), desktop.right())
                   : keepWithin(at - alongLength / 2, alongLength, desktop.top(), desktop.bottom());
    return horizontal ? QRect(QPoint(alongStart, start), size)
                      : QRect(QPoint(start, alongStart), size);
}

QRect followLoupe(const QRect& shown, const QRect& wanted, TickedEdge edge, const QRect& desktop) {
    if (shown.isNull() || shown.size() != wanted.size() || !desktop.contains(shown)) return wanted;
    const bool horizontal = isHorizontal(edge);
    const int across = horizontal ? shown.top() - wanted.top() : shown.left() - wanted.left();
    const int along = horizontal ? shown.left() - wanted.left() : shown.top() - wanted.top();
    return across == 0 && std::abs(along) <= loupe::kLag ? shown : wanted;
}

Loupe::Loupe(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                          Qt::X11BypassWindowManagerHint) {
    setObjectName(QStringLiteral("Lupe"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Every pixel is painted by paintEvent: a background painted first would only be
    // painted over, on every move of the pointer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeFor(m_edge));
}

int Loupe::captionHeight() const {
    return fontMetrics().height() + 2 * kCaptionPadding;
}

namespace {
QSize pictureSize(TickedEdge edge) {
    using namespace loupe;
    const int along = kAlong * kZoom + 2 * kGutter;
    return isHorizontal(edge) ? QSize(along, kAcross * kZoom) : QSize(kAcross * kZoom, along);
}
} // namespace

QSize Loupe::sizeFor(TickedEdge edge) const {
    return pictureSize(edge) + QSize(2 * kMargin, 2 * kMargin + captionHeight());
}

QSize Loupe::sizeHint() const {
    return sizeFor(m_edge);
}

QRect Loupe::picturePlace() const {
    return QRect(QPoint(kMargin, kMargin), pictureSize(m_edge));
}

QRect Loupe::captionPlace() const {
    const QRect picture = picturePlace();
    return QRect(0, picture.bottom() + 1 + kMargin, width(),
                 height() - picture.bottom() - 1 - kMargin);
}

QRect Loupe::squarePlace(QPoint pixel) const {
    using namespace loupe;
    const bool horizontal = isHorizontal(m_edge);
    const int along = horizontal ? pixel.x() : pixel.y();
    const int shift = along < kCentre ? 0 : along == kCentre ? kGutter : 2 * kGutter;
    const QPoint corner = picturePlace().topLeft() + pixel * kZoom +
                          (horizontal ? QPoint(shift, 0) : QPoint(0, shift));
    return QRect(corner, QSize(kZoom, kZoom));
}

QRect Loupe::centrePlace() const {
    using namespace loupe;
    const QRect p = picturePlace();
    return isHorizontal(m_edge)
               ? QRect(squarePlace(QPoint(kCentre, 0)).left(), p.top(), kZoom, p.height())
               : QRect(p.left(), squarePlace(QPoint(0, kCentre)).top(), p.width(), kZoom);
}

QString Loupe::colourName() const {
    using namespace loupe;
    const bool horizontal = isHorizontal(m_edge);
    const QSize whole = horizontal ? QSize(kAlong, kAcross) : QSize(kAcross, kAlong);
    if (m_pixels.size() != whole) return {};
    const QPoint centre = horizontal ? QPoint(kCentre, kInside) : QPoint(kInside, kCentre);
    // Written from the stored value itself: a colour conversion could round it.
    const QRgb rgb = m_pixels.pixel(centre) & RGB_MASK;
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QString Loupe::captionLine() const {
    // The colour goes with a reading: a loupe given none shows nothing under its pixels.
    const QString colour = colourName();
    if (colour.isEmpty() || m_caption.isEmpty()) return m_caption;
    return m_caption + QStringLiteral("   ") + colour;
}

void Loupe::setPixels(const QImage& pixels, TickedEdge edge, const QString& caption) {
    if (edge != m_edge) {
        m_edge = edge;
        m_pixels = pixels;
        m_caption = caption;
        resize(sizeFor(edge));
        update();
        return;
    }
    // Every repaint of a window is a trip to the X server and back: none where nothing
    // changed, as while the pointer rests on an edge.
    // Painted as a whole: a window painted in parts costs more than one painted at once.
    if (pixels == m_pixels && caption == m_caption) return;
    // Over a plain stretch of the screen only the reading below the picture changes: that
    // strip alone goes to the X server.
    const bool samePixels = pixels == m_pixels;
    m_pixels = pixels;
    m_caption = caption;
    if (samePixels)
        update(captionPlace());
    else
        update();
}

void Loupe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect picture = picturePlace();
    // A whole opaque picture covers its place, the gaps beside the centre with the outline:
    // the window's background goes only around it.
    const QSize wholeSize = isHorizontal(m_edge) ? QSize(loupe::kAlong, loupe::kAcross)
                                                 : QSize(loupe::kAcross, loupe::kAlong);
    const bool whole = m_pixels.size() == wholeSize && !m_pixels.hasAlphaChannel();
    for (const QRect& r : whole ? QRegion(rect()) - picture : QRegion(rect()))
        p.fillRect(r, palette().window());
    if (m_pixels.isNull()) {
        p.fillRect(picture, palette().mid());
    } else {
        // One screen pixel, one sharp square: no smoothing between them. Drawn in three
        // parts, before, at and after the centre, around the gaps that hold the outline.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const bool horizontal = isHorizontal(m_edge);
        const int along = horizontal ? m_pixels.width() : m_pixels.height();
        const int counts[] = {kCentre, 1, along - kCentre - 1};
        // A screen picture is enlarged square by square here, and then only copied: the
        // painter's own enlarging costs several times more, on every move.
        const QImage zoomed = zoomedIn(m_pixels);
        int from = 0;
        for (int n : counts) {
            if (n <= 0) continue;
            const QRect src = horizontal ? QRect(from, 0, n, m_pixels.height())
                                         : QRect(0, from, m_pixels.width(), n);
            const QRect first = squarePlace(src.topLeft());
            if (zoomed.isNull())
                p.drawImage(QRect(first.topLeft(), src.size() * loupe::kZoom), m_pixels, src);
            else
                p.drawImage(first.topLeft(), zoomed,
                            QRect(src.topLeft() * loupe::kZoom, src.size() * loupe::kZoom));
            from += n;
        }
    }
    // A frame around the centre squares, in the gaps and margins beside them.
    const QRect c = centrePlace().adjusted(-1, -1, 1, 1);
    p.fillRect(QRect(c.left(), c.top(), c.width(), 1), kOutline);
    p.fillRect(QRect(c.left(), c.bottom(), c.width(), 1), kOutline);
    p.fillRect(QRect(c.left(), c.top(), 1, c.height()), kOutline);
    p.fillRect(QRect(c.right(), c.top(), 1, c.height()), kOutline);
    const QRect captionPlace = this->captionPlace();
    p.setPen(palette().windowText().color());
    p.drawText(captionPlace, Qt::AlignCenter,
               fontMetrics().elidedText(captionLine(), Qt::ElideRight, captionPlace.width()));
}
