// The readout's share of a pointer move: its text measured for the strip the move repaints,
// then drawn in that repaint, with a new text each move, in three ways measured in turns:
//   kept       the glyphs laid out by the measure are kept process-wide and drawn from
//              (zv::shapedText and QtCanvas::textOut, as the ruler does),
//   static     a QStaticText the ruler holds, prepared in the device's font by the measure
//              and drawn with drawStaticText,
//   drawText   no layout kept: QFontMetrics measures, QPainter::drawText lays out again.
// Prints the median wall-clock microseconds per move of each, their ratio to "kept", how
// many of 40 readouts each draws with drawText's pixels, flat and turned (the kept glyphs
// leave a turned text to drawText), and the heap each keeps for four rulers' readouts;
// asserts nothing. `readout_cost WAY MOVES` runs one way only, for a count of instructions under
// callgrind (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*movesOf*').
// Offscreen: QT_QPA_PLATFORM=offscreen (bench/readout sets it).

#include "platform/Font.h"
#include "platform/QtCanvas.h"
#include "platform/ShapedText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

enum class Way { Kept, Static, DrawText };
const char* const kNames[] = {"kept", "static", "drawText"};

// A readout as a hover over a pixel ruler writes it.
QString readoutAt(int move) {
    return QString::number(20 + (move * 7) % 1880) + QStringLiteral(" pix");
}

// The ruler's surface and font, and what each way keeps between a move's measure and its
// drawing.
struct Surface {
    QImage image{1920, 27, QImage::Format_RGB32};
    TFont font;
    QFont deviceFont;
    QStaticText readout;
    Surface() {
        image.fill(QColor(255, 255, 128));
        deviceFont = QFont(font.toQFont(), &image);
        readout.setTextFormat(Qt::PlainText);
    }
};

int measure(Surface& s, Way way, const QString& text) {
    switch (way) {
    case Way::Kept:
        return zv::shapedText(s.deviceFont, s.image.logicalDpiY(), text).advance;
    case Way::Static:
        s.readout.setText(text);
        s.readout.prepare(QTransform(), s.deviceFont);
        return qRound(s.readout.size().width());
    case Way::DrawText:
        return QFontMetrics(s.deviceFont, &s.image).horizontalAdvance(text);
    }
    return 0;
}

// As a repaint of the strip draws the readout: a painter and a canvas for the strip, the box,
// the text on it.
void draw(Surface& s, Way way, const QString& text, int x, int advance, qreal angle = 0) {
    QPainter painter(&s.image);
    if (angle == 0) {
        painter.setClipRect(QRect(x - 4, 0, advance + 8, 27));
    } else {
        // As a turned ruler draws its aids, turned about the readout's middle.
        const QPointF middle(x + advance / 2.0, 13);
        painter.translate(middle);
        painter.rotate(angle);
        painter.translate(-middle);
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    QtCanvas canvas(painter);
    canvas.setFont(s.font);
    canvas.setBrushColor(zv::clBlack);
    canvas.fillRect(QRect(x - 3, 2, advance + 6, 20));
    canvas.setBrushColor(zv::clYellow);
    canvas.fillRect(QRect(x - 2, 3, advance + 4, 18));
    canvas.setBrushClear();
    if (way == Way::Static) {
        painter.setPen(zv::toQColor(s.font.Color()));
        painter.drawStaticText(QPointF(x, 4), s.readout);
    } else {
        // Drawn from the kept glyphs only if the measure's font is the painter's.
        if (way == Way::Kept && !zv::keptShapedText(painter.font(), s.image.logicalDpiY(), text)) {
            std::fprintf(stderr, "The measured readout is not the one drawn.\n");
            std::exit(1);
        }
        canvas.textOut(x, 4, text);
    }
}

void move(Surface& s, Way way, int k) {
    const QString text = readoutAt(k);
    const int x = 20 + (k * 7) % 1700;
    draw(s, way, text, x, measure(s, way, text));
}

// Named so that callgrind's --toggle-collect finds it; not inlined into main.
[[gnu::noinline]] void movesOf(Surface& s, Way way, int from, int count) {
    for (int k = from; k < from + count; ++k)
        move(s, way, k);
}

double microsPerMove(Surface& s, Way way, int from, int count) {
    const auto start = std::chrono::steady_clock::now();
    movesOf(s, way, from, count);
    const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - start;
    return d.count() / count;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The picture of one readout drawn each way, to compare with drawText's.
QImage pictureOf(Way way, const QString& text, qreal angle) {
    Surface s;
    s.image = QImage(220, 27, QImage::Format_RGB32);
    s.image.fill(QColor(255, 255, 128));
    draw(s, way, text, 10, measure(s, way, text), angle);
    return s.image;
}

// Heap bytes held after four readouts' measures, one on each of four rulers: the kept
// glyphs keep at most four texts for all rulers, a QStaticText one for each ruler.
long heapAfterFourMeasures(Way way) {
    std::vector<std::unique_ptr<Surface>> rulers;
    for (int k = 0; k < 4; ++k) {
        rulers.push_back(std::make_unique<Surface>());
        // Fonts and glyph caches are loaded before the count, by texts of the same glyphs.
        measure(*rulers.back(), Way::DrawText, readoutAt(k));
        QPainter(&rulers.back()->image).drawText(0, 10, readoutAt(k));
    }
    const auto before = mallinfo2().uordblks;
    for (int k = 0; k < 4; ++k)
        measure(*rulers[std::size_t(k)], way, readoutAt(100 + k));
    return long(mallinfo2().uordblks) - long(before);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 2) {
        const auto* name = std::find_if(std::begin(kNames), std::end(kNames),
                                        [&](const char* n) { return !std::strcmp(n, argv[1]); });
        if (name == std::end(kNames)) {
            std::fprintf(stderr, "usage: readout_cost [kept|static|drawText MOVES]\n");
            return 2;
        }
        const Way way = Way(name - std::begin(kNames));
        Surface s;
        for (int k = 0; k < 50; ++k) // warm-up, not counted: fonts, glyph caches
            move(s, way, k);
        movesOf(s, way, 50, std::max(1, std::atoi(argv[2])));
        return 0;
    }
    const Way ways[] = {Way::Kept, Way::Static, Way::DrawText};
    std::printf("Heap kept after a readout measured on each of four rulers:\n");
    for (Way w : ways)
        std::printf("  %-9s %6ld bytes\n", kNames[int(w)], heapAfterFourMeasures(w));

    for (const qreal angle : {0.0, 30.0}) {
        std::printf("Pixels equal to drawText's, turned %2.0f degrees:", angle);
        for (Way w : ways) {
            int same = 0;
            for (int k = 0; k < 40; ++k)
                same += pictureOf(w, readoutAt(k), angle) ==
                        pictureOf(Way::DrawText, readoutAt(k), angle);
            std::printf("  %s %d of 40", kNames[int(w)], same);
        }
        std::printf("\n");
    }

    Surface s;
    const int rounds = 15, moves = 2000;
    std::vector<double> runs[3];
    for (Way w : ways) // warm-up
        microsPerMove(s, w, 0, 200);
    for (int r = 0; r < rounds; ++r)
        for (Way w : ways)
            runs[int(w)].push_back(microsPerMove(s, w, r * moves, moves));
    const double kept = median(runs[0]);
    std::printf("Readout measured and drawn per move (median of %d x %d moves):\n", rounds, moves);
    for (Way w : ways)
        std::printf("  %-9s %7.2f us  %5.2f x kept\n", kNames[int(w)], median(runs[int(w)]),
                    median(runs[int(w)]) / kept);
    return 0;
}
