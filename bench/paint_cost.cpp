// Paint cost: a full repaint of the ruler into an offscreen image, per unit and length,
// through the drawing-surface layer (paintRuler on a QtCanvas) and, as the baseline, the
// same ticks and labels drawn straight with QPainter. Prints medians in microseconds and
// the ratio between the two; asserts nothing.
//
// Then the cost of a pointer move over a 7680-pixel ruler against a full repaint, per
// unit: once as drawing alone (the strips of the old and the new line and readout copied
// from the kept scale, the aids drawn over them) and once through the ruler control on
// the platform's own repaint path (a move event, then the window's pending update).
//
// Run with QT_QPA_PLATFORM=offscreen when there is no display (bench/paint does).

#include "platform/Colors.h"
#include "platform/Font.h"
#include "platform/QtCanvas.h"
#include "platform/Screen.h"
#include "ruler/Aids.h"
#include "ruler/RulerPaint.h"
#include "ruler/zvXYRul.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kPpi = 96;
constexpr int kThickness = 27;

// The same scale as paintRuler draws for a horizontal ruler along the bottom edge with
// offset 0, written as one would with QPainter alone.
void paintStraight(QPainter& p, const RulerPaintState& s, const QFont& font,
                   const QColor& textColor) {
    const RulerUnit unit = rulerUnit(s.units, kPpi);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QPen tickPen(Qt::black);
    tickPen.setWidth(0);
    tickPen.setCosmetic(true);
    p.fillRect(QRect(0, 0, s.width, s.height), zv::toQColor(s.color));
    p.setFont(font);
    const QFontMetrics fm(font, p.device());
    const int h = s.font->Height();
    const QString name = QString::fromLatin1(unit.name);
    const QString hundreds = QStringLiteral("00");

    double position = 0.0;
    for (int i = 0; double(s.width) > position; ++i, position += unit.step) {
        const int grade = 1 + (i % unit.m1 == 0) + (i % unit.m2 == 0) + (i % unit.m3 == 0);
        const int length = grade * (s.height / 5);
        const int t = int(std::nearbyint(position));
        p.setPen(tickPen);
        if (length > 1) p.drawLine(t, s.height - 1, t, s.height - length + 1);
        const int lx = t + 2;
        const int ly = h / 2 + s.height - length + fm.ascent();
        const bool number = i % unit.m3 == 0 && i > 0;
        if (number || i == 0) p.setPen(textColor);
        if (number) {
            const QString text = QString::number(i / unit.m3);
            p.drawText(QPoint(lx, ly), text);
            if (unit.hundreds) p.drawText(QPoint(lx + fm.horizontalAdvance(text), ly), hundreds);
        }
        if (i == 0) p.drawText(QPoint(lx, ly), name);
    }
}

double medianMicros(const std::function<void()>& body) {
    using clock = std::chrono::steady_clock;
    for (int i = 0; i < 5; ++i)
        body(); // warm the glyph cache
    std::vector<double> samples;
    const auto start = clock::now();
    while (samples.size() < 51 ||
           (samples.size() < 2001 && clock::now() - start < std::chrono::milliseconds(300))) {
        const auto t0 = clock::now();
        body();
        const auto t1 = clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// The pointer's places, one pixel apart, so that each move shifts the line and readout as
// a slow hand does; they wrap round within the ruler.
struct Walk {
    int length;
    int at = 0;
    int next() {
        at = (at + 1) % (length - 1);
        return at + 1;
    }
};

// Drawing alone: the scale kept in an image; a move copies the strips of the old and the
// new line and readout from it into the surface and draws the aids over them.
double pointerMoveMicros(const RulerPaintState& s) {
    QImage kept(s.width, s.height, QImage::Format_RGB32);
    {
        QPainter p(&kept);
        QtCanvas c(p);
        paintRuler(c, s, kPpi);
    }
    QImage surface = kept;
    const QFontMetrics fm(s.font->toQFont(), &surface);
    const TextMeasure measure = [&fm](const QString& text) {
        return QSize(fm.horizontalAdvance(text), fm.height());
    };
    Walk walk{s.width};
    AidsState aids;
    QRect shown;
    return medianMicros([&] {
        aids.pointer = walk.next();
        const QRect now = pointerStrip(s, kPpi, aids, measure);
        const QRegion dirty = QRegion(shown) + now;
        shown = now;
        QPainter p(&surface);
        p.setClipRegion(dirty);
        for (const QRect& r : dirty)
            p.drawImage(r.topLeft(), kept, r);
        QtCanvas c(p);
        paintAids(c, s, kPpi, aids);
    });
}

// Through the control on the platform's repaint path: a move event, then the update that
// the window has pending. A full repaint is a change of the ruler's colour (and back),
// which draws the scale anew and shows all of it.
struct ControlFigures {
    double move;
    double full;
};
ControlFigures controlMicros(TzvXYRul::TUnits units, int length) {
    QWidget window;
    window.resize(length, kThickness);
    zv::setScreenPixelsPerInch(window, kPpi);
    TzvXYRul ruler(&window);
    ruler.setBounds(0, 0, length, kThickness);
    ruler.setUnits(units);
    window.show();
    QCoreApplication::processEvents();
    const auto flush = [&window] {
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    };
    Walk walk{length};
    ControlFigures f;
    f.move = medianMicros([&] {
        const QPointF at(walk.next(), kThickness / 2);
        QMouseEvent move(QEvent::MouseMove, at, ruler.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&ruler, &move);
        flush();
    });
    bool flip = false;
    f.full = medianMicros([&] {
        flip = !flip;
        ruler.setColor(flip ? 0x80FFFE : 0x80FFFF);
        flush();
    });
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    TFont font;
    font.setName(QStringLiteral("Arial"));
    font.setHeight(-11);
    font.setColor(zv::clBlue);
    const QFont qfont = font.toQFont();
    const QColor textColor = zv::toQColor(font.Color());

    struct Unit {
        TzvXYRul::TUnits units;
        const char* label;
    };
    const Unit units[] = {{TzvXYRul::unCM, "cm"},
                          {TzvXYRul::unInches, "inch"},
                          {TzvXYRul::unPixel, "pixel"},
                          {TzvXYRul::unPica, "pica"}};
    const int lengths[] = {525, 1920, 7680};

    std::printf("Full repaint of a %d-pixel-thick horizontal ruler at %d ppi, font %s\n",
                kThickness, kPpi, qPrintable(qfont.family()));
    std::printf("median microseconds per paint (QPainter construction included)\n\n");
    std::printf("%-6s %6s %12s %12s %7s  %s\n", "unit", "length", "QtCanvas", "QPainter", "ratio",
                "same pixels");

    std::vector<double> ratios7680;
    std::vector<double> full7680;
    for (const Unit& u : units) {
        for (int length : lengths) {
            RulerPaintState s;
            s.hRuler = true;
            s.positionH = TzvXYRul::alhBottom;
            s.positionV = TzvXYRul::alvNone;
            s.units = u.units;
            s.color = zv::rgb(255, 255, 128);
            s.font = &font;
            s.width = length;
            s.height = kThickness;

            QImage viaCanvas(length, kThickness, QImage::Format_RGB32);
            QImage straight(length, kThickness, QImage::Format_RGB32);
            const double canvasUs = medianMicros([&] {
                QPainter p(&viaCanvas);
                QtCanvas c(p);
                paintRuler(c, s, kPpi);
            });
            const double straightUs = medianMicros([&] {
                QPainter p(&straight);
                paintStraight(p, s, qfont, textColor);
            });
            const double ratio = canvasUs / straightUs;
            if (length == 7680) {
                ratios7680.push_back(ratio);
                full7680.push_back(canvasUs);
            }
            std::printf("%-6s %6d %12.1f %12.1f %7.3f  %s\n", u.label, length, canvasUs, straightUs,
                        ratio, viaCanvas == straight ? "yes" : "no");
        }
    }
    double sum = 0;
    for (double r : ratios7680)
        sum += r;
    std::printf("\n7680 pixels: QtCanvas / QPainter = %.3f (mean over the four units)\n",
                sum / double(ratios7680.size()));

    std::printf("\nPointer move over a 7680-pixel ruler (line and readout shown, one pixel per "
                "move)\nagainst a full repaint, median microseconds\n\n");
    std::printf("%-6s %12s %12s %7s   %12s %12s %7s\n", "", "drawing:", "", "", "control:", "", "");
    std::printf("%-6s %12s %12s %7s   %12s %12s %7s\n", "unit", "move", "full", "ratio", "move",
                "full", "ratio");
    for (size_t k = 0; k < std::size(units); ++k) {
        RulerPaintState s;
        s.units = units[k].units;
        s.color = zv::rgb(255, 255, 128);
        s.font = &font;
        s.width = 7680;
        s.height = kThickness;
        const double move = pointerMoveMicros(s);
        const ControlFigures control = controlMicros(units[k].units, 7680);
        std::printf("%-6s %12.1f %12.1f %7.3f   %12.1f %12.1f %7.3f\n", units[k].label, move,
                    full7680[k], move / full7680[k], control.move, control.full,
                    control.move / control.full);
    }
    return 0;
}
