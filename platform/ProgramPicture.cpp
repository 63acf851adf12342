#include "platform/ProgramPicture.h"

#include <QPixmap>
#include <array>
#include <cmath>

namespace zv {
namespace {

// Indices into the colour table. The table is a fixed 16 entries so that the picture
// stays a 16-colour bitmap whatever subset of it a given size uses.
enum Ink : uint8_t {
    Background, // the transparent grey
    Black,
    PaleYellow,
    Blue,
    Edge,  // the rulers' outline, a dark olive
    Shade, // the rulers' lower edge, a deeper yellow
};

const std::array<QRgb, 16> kColourTable = {
    programPictureBackground, qRgb(0, 0, 0),       qRgb(255, 255, 176), qRgb(0, 0, 255),
    qRgb(128, 128, 0),        qRgb(232, 216, 120), qRgb(128, 0, 0),     qRgb(0, 128, 0),
    qRgb(0, 0, 128),          qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(128, 128, 128),
    qRgb(255, 0, 0),          qRgb(0, 255, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 255),
};

// "pix" in a 5-pixel-high font, one string per row; '#' is ink.
struct Glyph {
    int width;
    std::array<const char*, 5> rows;
};
const std::array<Glyph, 3> kPix = {{
    {3, {"##.", "#.#", "##.", "#..", "#.."}},
    {1, {"#", ".", "#", "#", "#"}},
    {3, {"#.#", "#.#", ".#.", "#.#", "#.#"}},
}};
constexpr int kGlyphHeight = 5;
constexpr int kGlyphGap = 1;

int pixWidth() {
    int w = 0;
    for (const Glyph& g : kPix)
        w += g.width + kGlyphGap;
    return w - kGlyphGap;
}

// Draws one ruler along the top edge in ruler coordinates: u runs along the ruler,
// v across it (0 = outer edge). The left ruler is the same ruler with u and v swapped,
// which mirrors it at the diagonal, so both share the corner and look alike; its label
// is written backwards along u so that the mirror turns it into text rotated a quarter
// turn, readable from below, rather than into mirror writing.
template <typename Plot> void drawRuler(Plot plot, int length, int thickness, bool backwardsLabel) {
    for (int u = 0; u < length; ++u) {
        for (int v = 0; v < thickness; ++v) {
            const bool outline = u == 0 || v == 0 || u == length - 1 || v == thickness - 1;
            plot(u, v, outline ? Edge : (v == thickness - 2 ? Shade : PaleYellow));
        }
    }

    // The label sits near the far end, clear of the ticks, on the outer half.
    const int labelRight = length - 3;
    const int labelLeft = labelRight - pixWidth();
    const int labelTop = thickness >= kGlyphHeight + 4 ? 2 : 1;
    int x = 0;
    for (const Glyph& g : kPix) {
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < g.width; ++col)
                if (g.rows[size_t(row)][col] == '#' && labelTop + row < thickness - 1) {
                    const int along = backwardsLabel ? pixWidth() - 1 - (x + col) : x + col;
                    plot(labelLeft + along, labelTop + row, Blue);
                }
        x += g.width + kGlyphGap;
    }

    // Ticks hang from the inner edge towards the outer one: every fifth one longer,
    // every tenth the longest, like a real scale.
    const int spacing = std::max(2, thickness / 4);
    const int inner = thickness - 2;
    for (int n = 1;; ++n) {
        const int u = n * spacing;
        if (u >= labelLeft - 1) break;
        const int len =
            n % 10 == 0 ? thickness / 2 : (n % 5 == 0 ? thickness * 3 / 8 : thickness / 4);
        for (int k = 0; k < std::max(1, len); ++k)
            plot(u, inner - k, Black);
    }
}

} // namespace

QImage programPicture(int size) {
    size = std::max(size, 16);
    QImage img(size, size, QImage::Format_Indexed8);
    img.setColorTable(QList<QRgb>(kColourTable.begin(), kColourTable.end()));
    img.fill(Background);

    const int thickness = int(std::lround(size * 7.0 / 32.0));
    // The left ruler stops short of the bottom so that the bottom-left pixel stays
    // background: it names the transparent colour.
    const int topLength = size;
    const int leftLength = size - std::max(2, size / 16);

    auto along = [&](int u, int v, Ink ink) { img.setPixel(u, v, ink); };
    auto down = [&](int u, int v, Ink ink) { img.setPixel(v, u, ink); };
    drawRuler(down, leftLength, thickness, true);
    drawRuler(along, topLength, thickness, false);
    // The corner where they overlap is one square, outlined like the rest.
    for (int u = 1; u < thickness - 1; ++u)
        for (int v = 1; v < thickness - 1; ++v)
            img.setPixel(u, v, PaleYellow);
    return img;
}

QImage withTransparentCorner(const QImage& picture) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    if (out.isNull()) return out;
    const QRgb key = out.pixel(0, out.height() - 1);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
    return out;
}

QImage transparentProgramPicture(int size) {
    return withTransparentCorner(programPicture(size));
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(transparentProgramPicture(size)));
    return icon;
}

} // namespace zv
