#pragma once
#include <QColor>
#include <QtGlobal>

// Colours are 32-bit values with red in the low byte, then green, then blue, as the
// settings file stores them. A set top bit names a system colour (low byte = index).
using TColor = qint32;

namespace zv {
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSystemColor = qint32(0x80000000u);
constexpr TColor clWindowText = qint32(0x80000008u);
constexpr TColor clBtnFace = qint32(0x8000000Fu);
constexpr TColor clBtnShadow = qint32(0x80000010u);
constexpr TColor clGrayText = qint32(0x80000011u);

constexpr TColor rgb(int r, int g, int b) {
    return TColor((b << 16) | (g << 8) | r);
}
constexpr bool isSystemColor(TColor c) {
    return c < 0;
}

// System colours resolve through the application palette.
QColor toQColor(TColor c);
TColor fromQColor(const QColor& c);
} // namespace zv
