/*
 * Supplies the pixels-per-inch figure and the rounding helpers. A figure found for an object wins
 * over the screen's, and the helpers saturate at the int limits instead of overflowing.
 */
#include "platform/Screen.h"

#include "platform/StandIns.h"

#include <QGuiApplication>
#include <QScreen>
#include <climits>
#include <cmath>

namespace zv {
namespace {
constexpr const char* kStandIn = "zvPixelsPerInch";
}

int screenPixelsPerInch() {
    // The first call settles the figure, so one made before a screen exists keeps 96 for good.
    static const int ppi = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int read = screen ? int(std::lround(screen->logicalDotsPerInchY())) : 96;
        return read > 0 ? read : 96;
    }();
    return ppi;
}

int screenPixelsPerInch(const QObject* seenBy) {
    const std::optional<int> own = standins::find<int>(seenBy, kStandIn);
    return own ? *own : screenPixelsPerInch();
}

void setScreenPixelsPerInch(QObject& on, int ppi) {
    if (ppi > 0)
        standins::set(on, kStandIn, ppi);
    else
        standins::clear(on, kStandIn);
}

int roundEven(double x) {
    const double r = std::nearbyint(x);
    // Negated so that NaN, which fails every comparison, also ends here and never reaches the
    // cast.
    if (!(r >= double(INT_MIN))) return INT_MIN;
    if (r > double(INT_MAX)) return INT_MAX;
    return int(r);
}

int clampToInt(long long v) {
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
}

int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long p = (long long)a * b;
    long long d = c;
    if (d < 0) {
        p = -p;
        d = -d;
    }
    // Floor division, then the remainder decides: above half up, exactly half to even.
    long long q = p / d;
    // Division truncates towards zero: -7 / 2 gives q -3, rem -1, corrected to -4 and 1; that is
    // an exact half and -4 is even, so it stays.
    long long rem = p % d;
    if (rem < 0) {
        --q;
        rem += d;
    }
    if (2 * rem > d || (2 * rem == d && (q & 1))) ++q;
    return clampToInt(q);
}
} // namespace zv
