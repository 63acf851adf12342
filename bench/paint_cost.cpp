// Paint cost: a full repaint of the ruler into an offscreen image, per unit and length,
// through the drawing-surface layer (paintRuler on a QtCanvas) and, as the baseline, the
// same ticks and labels drawn straight with QPainter. Prints medians in microseconds and
// the ratio between the two; asserts nothing.
//
// Run with QT_QPA_PLATFORM=offscreen when there is no display (bench/paint does).

#include "platform/Colors.h"
#include "platform/Font.h"
#include "platform/QtCanvas.h"
#include "ruler/RulerPaint.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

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

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);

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
            if (length == 7680) ratios7680.push_back(ratio);
            std::printf("%-6s %6d %12.1f %12.1f %7.3f  %s\n", u.label, length, canvasUs, straightUs,
                        ratio, viaCanvas == straight ? "yes" : "no");
        }
    }
    double sum = 0;
    for (double r : ratios7680)
        sum += r;
    std::printf("\n7680 pixels: QtCanvas / QPainter = %.3f (mean over the four units)\n",
                sum / double(ratios7680.size()));
    return 0;
}
