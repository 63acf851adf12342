// libFuzzer target for the desktop's scale from the environment: QT_SCREEN_SCALE_FACTORS,
// QT_SCALE_FACTOR, GDK_SCALE and the logical resolution, one to a line of the input (then the
// screen's name), the first byte the screen's place. Whatever they hold, the scale is a
// plausible ratio, never zero, negative or huge; entries nobody can read change nothing.
#include "platform/DesktopScale.h"

#include <QByteArray>
#include <QList>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}

bool plausible(double ratio) {
    return std::isfinite(ratio) && ratio > 0 && ratio <= 16;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int index = int(data[0] % 8) - 1;
    const QList<QByteArray> lines =
        QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)).split('\n');
    const auto line = [&](int k) { return k < lines.size() ? lines[k] : QByteArray(); };

    zv::DesktopScaleHints hints;
    hints.qtScreenScaleFactors = line(0);
    hints.screenName = QString::fromUtf8(line(1));
    hints.screenIndex = index;
    hints.qtScaleFactor = line(2);
    hints.gdkScale = line(3);
    hints.logicalDpi = line(4).toDouble();

    const double scale = zv::desktopScale(hints);
    check(plausible(scale));

    const auto own = zv::screenScaleFactor(hints.qtScreenScaleFactors, hints.screenName, index);
    check(!own || plausible(*own));
    // An empty entry and one that reads as no number stand for no screen.
    for (const QByteArray& extra : {QByteArray(";"), QByteArray("zwei;"), QByteArray(";;")}) {
        check(zv::screenScaleFactor(extra + hints.qtScreenScaleFactors, hints.screenName, index) ==
              own);
        zv::DesktopScaleHints more = hints;
        more.qtScreenScaleFactors = extra + hints.qtScreenScaleFactors;
        check(zv::desktopScale(more) == scale);
    }
    return 0;
}
