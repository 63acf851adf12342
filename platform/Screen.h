#pragma once

namespace zv {
// The screen's logical pixels per inch (vertical), read once from the primary screen and
// then fixed for the life of the program, as the ruler, the settings and the about box
// must all agree on it. Tests may set it.
int screenPixelsPerInch();
void setScreenPixelsPerInch(int ppi);

// Round half to even, the rounding the ruler's arithmetic uses throughout.
int roundEven(double x);
// Saturates a 64-bit value at the 32-bit limits.
int clampToInt(long long v);
// a × b / c rounded to the nearest integer, an exact half to the even neighbour, formed
// without overflow and saturated at the 32-bit limits.
int mulDiv(int a, int b, int c);
} // namespace zv
