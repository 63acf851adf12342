#include "platform/DesktopScale.h"

#include "platform/Convert.h"

#include <QScreen>
#include <QtGlobal>
#include <cmath>
#include <optional>

namespace zv {
namespace {

// No desktop enlarges more than this; a larger value is a typing error.
constexpr double kMaxRatio = 16;

bool plausible(double ratio) {
    return std::isfinite(ratio) && ratio > 0 && ratio <= kMaxRatio;
}

bool tells(double ratio) {
    // Xft.dpi 97 is a rounding of 96 somewhere, not a desktop scaled by one per cent.
    return plausible(ratio) && std::abs(ratio - 1) >= 0.02;
}

std::optional<double> decimal(const QByteArray& text) {
    return parsePlainDecimal(QString::fromLatin1(text));
}

std::optional<double> whole(const QByteArray& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return double(v);
}

} // namespace

double desktopScale(const DesktopScaleHints& hints) {
    const std::optional<double> candidates[] = {
        hints.devicePixelRatio,
        decimal(hints.qtScaleFactor),
        whole(hints.gdkScale),
        hints.logicalDpi / 96.0,
    };
    for (const auto& c : candidates)
        if (c && tells(*c)) return *c;
    return 1;
}

double desktopScale(const QScreen* screen) {
    DesktopScaleHints hints;
    if (screen) {
        hints.devicePixelRatio = screen->devicePixelRatio();
        hints.logicalDpi = screen->logicalDotsPerInchY();
    }
    hints.qtScaleFactor = qgetenv("QT_SCALE_FACTOR");
    hints.gdkScale = qgetenv("GDK_SCALE");
    return desktopScale(hints);
}

} // namespace zv
