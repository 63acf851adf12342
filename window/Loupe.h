#pragma once
#include "ruler/Edges.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

// The loupe: a small window beside the ruler that shows the screen pixels around the place
// where the pointer's place on the scale meets the ticked edge, each pixel an 8 x 8 square,
// the centre column outlined, and under them the reading and the colour of the centre pixel. It
// takes no focus and no input and never lies over what it shows, so it is never part of what is
// read.
namespace loupe {
// Pixels shown along the scale and across it; the centre one along is the pointer's place.
constexpr int kAlong = 31;
constexpr int kAcross = 15;
constexpr int kZoom = 8;
// Of the pixels across, this many belong to the ruler; the rest lie beyond its ticked
// edge, the sampled strip first.
constexpr int kInside = kAcross / 2;
// How far along the loupe window may lag behind the place where it would be centred before
// it moves: four of its squares, an eighth of its length.
constexpr int kLag = 4 * kZoom;
} // namespace loupe

// The screen area the loupe shows for the pointer at `at` (a screen coordinate along the
// scale) over the ruler `ruler` (screen pixels): kAlong pixels along centred on `at`,
// kAcross across, kInside of them inside the ruler and the rest beyond the ticked edge.
QRect loupeArea(const QRect& ruler, TickedEdge edge, int at);

// Where the loupe window of size `size` goes: on the ruler's other long side (above a ruler
// whose ticks are at the bottom, left of one whose ticks are at the right), or where the
// desktop has no room there, beyond the area it shows; along the scale centred on `at` and
// kept within the desktop. Where neither side has room, the side with more, kept within
// the desktop (then it may cover the ruler, never mind: there is nowhere else).
QRect placeLoupe(const QRect& ruler, TickedEdge edge, const QRect& desktop, QSize size, int at);

// Where the loupe window goes next, from where it is shown (`shown`, null while hidden) and
// where placeLoupe would put it now (`wanted`): it stays where it is while that lies on the
// same side of the ruler, within the desktop, and no more than kLag along from `wanted`;
// else it goes to `wanted`. Moving a window costs several trips to the X server and back,
// so a pointer moving by a few pixels moves the pixels shown, not the window.
QRect followLoupe(const QRect& shown, const QRect& wanted, TickedEdge edge, const QRect& desktop);

class Loupe : public QWidget {
    Q_OBJECT
public:
    explicit Loupe(QWidget* parent = nullptr);

    // Shows these pixels, as loupeArea gives them for this edge (kAlong x kAcross for a
    // horizontal ruler, turned for a vertical one), with the caption.
    void setPixels(const QImage& pixels, TickedEdge edge, const QString& caption);

    // The window's size for a ruler with this edge: the enlarged pixels and the caption
    // under them.
    QSize sizeFor(TickedEdge edge) const;
    QSize sizeHint() const override;

    // Where the enlarged pixels are drawn within the window; the square of the pixel at
    // `pixel` of the picture given to setPixels; and the centre column's (on a vertical ruler
    // the centre row's) squares. A gap of one pixel on each side of the centre holds its
    // outline, so that no square loses a pixel to it.
    QRect picturePlace() const;
    QRect squarePlace(QPoint pixel) const;
    QRect centrePlace() const;

    // The reading given with the pixels.
    const QString& caption() const { return m_caption; }
    // The centre pixel's colour as the screen holds it, "#RRGGBB": the first pixel beyond the
    // ticked edge at the pointer's place. Empty while no whole picture is shown.
    QString colourName() const;
    // The line under the pixels: the reading and, with one, that colour.
    QString captionLine() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int captionHeight() const;
    QRect captionPlace() const;

    QImage m_pixels;
    TickedEdge m_edge = TickedEdge::Bottom;
    QString m_caption;
};
