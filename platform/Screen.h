#pragma once

class QObject;

namespace zv {
// The screen's logical pixels per inch (vertical), read once from the primary screen and
// then fixed for the life of the program, as the ruler, the settings and the about box
// must all agree on it.
int screenPixelsPerInch();
// The resolution as one object sees it: a figure set on it or on an object that owns it,
// else the screen's. A ruler window, a dialog or a font asks with itself.
int screenPixelsPerInch(const QObject* seenBy);
// Gives one object, and everything it owns, its own figure (a test's stand-in for the
// screen); 0 takes it back.
void setScreenPixelsPerInch(QObject& on, int ppi);

// Round half to even, the rounding the ruler's arithmetic uses throughout.
int roundEven(double x);
// Saturates a 64-bit value at the 32-bit limits.
int clampToInt(long long v);
// a × b / c rounded to the nearest integer, an exact half to the even neighbour, formed
// without overflow and saturated at the 32-bit limits.
int mulDiv(int a, int b, int c);
} // namespace zv
