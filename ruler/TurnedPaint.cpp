#include "ruler/TurnedPaint.h"

#include <QPainter>
#include <algorithm>

namespace {

// The picture with a border of one pixel in which its outermost pixels repeat.
QImage withRepeatedEdge(const QImage& flat) {
    const QImage src = flat.depth() == 32 ? flat : flat.convertToFormat(QImage::Format_RGB32);
    const int w = src.width(), h = src.height();
    QImage padded(w + 2, h + 2, src.format());
    for (int y = 0; y < h + 2; ++y) {
        const auto* from =
            reinterpret_cast<const quint32*>(src.constScanLine(qBound(0, y - 1, h - 1)));
        auto* to = reinterpret_cast<quint32*>(padded.scanLine(y));
        to[0] = from[0];
        std::copy(from, from + w, to + 1);
        to[w + 1] = from[w - 1];
    }
    return padded;
}

} // namespace

void drawTurned(QPainter& painter, const QImage& flat, const zv::turn::TurnedRuler& turn) {
    if (flat.isNull()) return;
    painter.setClipRegion(turn.maskInBox(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QImage padded = withRepeatedEdge(flat);
    // Only the part of the picture that can reach the device: Qt draws a turned picture in
    // 16.16 fixed point, which a picture or a place beyond 32767 pixels overflows (the
    // longest ruler is that long, and its box as wide).
    QRect part = padded.rect();
    if (const QPaintDevice* device = painter.device()) {
        const QRectF onDevice(0, 0, device->width(), device->height());
        const QRectF inBox = painter.transform().inverted().mapRect(onDevice);
        part &= turn.boxToRuler().mapRect(inBox).toAlignedRect().adjusted(-1, -1, 3, 3);
    }
    if (part.isEmpty()) return;
    painter.setTransform(QTransform::fromTranslate(part.x() - 1, part.y() - 1) * turn.rulerToBox(),
                         true);
    painter.drawImage(0, 0, part == padded.rect() ? padded : padded.copy(part));
}

QImage turnedImage(const QImage& flat, const zv::turn::TurnedRuler& turn, const QRect& area) {
    const QRect part = area.isNull() ? QRect(QPoint(0, 0), turn.box().size()) : area;
    QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (image.isNull()) return image;
    QPainter painter(&image);
    painter.translate(-part.topLeft());
    drawTurned(painter, flat, turn);
    return image;
}
