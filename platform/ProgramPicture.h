#pragma once
#include <QIcon>
#include <QImage>

namespace zv {
// The program's picture: two pale-yellow rulers meeting in the top-left corner, one along
// the top edge and one down the left edge, with black ticks and a small blue "pix" label,
// on a grey (216, 216, 216) background. An indexed image with a 16-colour table; the
// bottom-left pixel carries the grey, the picture's transparent colour. Drawn for any
// size from 16 up; the program uses 32, 48 and 64.
QImage programPicture(int size);

// The grey that the picture treats as transparent.
constexpr QRgb programPictureBackground = 0xFFD8D8D8;

// A picture control's transparent drawing: every pixel of the bottom-left pixel's colour
// becomes fully transparent, the rest stays opaque. Returns a 32-bit ARGB image.
QImage withTransparentCorner(const QImage& picture);

// programPicture(size) with its background made transparent.
QImage transparentProgramPicture(int size);

// The window and desktop icon: the transparent picture at 32, 48 and 64 pixels.
// Needs a GUI application.
QIcon programIcon();
} // namespace zv
