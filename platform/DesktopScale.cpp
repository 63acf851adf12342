/*
 * Works out the desktop's enlargement as a single ratio. The QScreen overload collects Qt's
 * figures and the environment into hints, and the hints overload asks them in a fixed order, so
 * the choice itself depends on nothing but its argument. Sources that say nothing usable fall
 * through to the next, and 1 is the last resort.
 */
#include "platform/DesktopScale.h"

#include "platform/Convert.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QtGlobal>
#include <cmath>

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

std::optional<double> decimal(QByteArrayView text) {
    return parsePlainDecimal(QString::fromLatin1(text));
}

std::optional<double> whole(const QByteArray& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return double(v);
}

} // namespace

std::optional<double> screenScaleFactor(const QByteArray& factors, const QString& screenName,
                                        int screenIndex) {
    std::optional<double> found;
    int place = 0;
    for (const QByteArray& entry : factors.split(';')) {
        // Splitting at the last "=" lets a screen name contain one itself.
        const qsizetype equals = entry.lastIndexOf('=');
        const QByteArrayView name =
            equals > 0 ? QByteArrayView(entry).first(equals).trimmed() : QByteArrayView();
        // Read and counted as Qt does, so that a plain list means the same screens to both.
        bool ok = false;
        const double factor =
            (equals > 0 ? QByteArrayView(entry).sliced(equals + 1) : QByteArrayView(entry))
                .toDouble(&ok);
        // Written as a negation so that NaN is dropped too.
        if (!ok || !(factor > 0)) continue;
        // Named entries take up a place as well: in "HDMI-1=2;1.5" the plain 1.5 belongs to screen
        // index 1, not 0.
        const bool forThisScreen =
            equals > 0 ? (!screenName.isEmpty() && QString::fromUtf8(name) == screenName)
                       : place == screenIndex;
        ++place;
        if (forThisScreen) found = factor;
    }
    // Judged after the loop, so an implausible later entry does not bring back an earlier one.
    if (found && !plausible(*found)) return std::nullopt;
    return found;
}

double desktopScale(const DesktopScaleHints& hints) {
    if (tells(hints.devicePixelRatio)) return hints.devicePixelRatio;
    // A factor found here ends the search; one within two per cent of 1 is returned as exactly 1.
    if (const auto own =
            screenScaleFactor(hints.qtScreenScaleFactors, hints.screenName, hints.screenIndex))
        return tells(*own) ? *own : 1;
    const std::optional<double> candidates[] = {
        decimal(hints.qtScaleFactor),
        whole(hints.gdkScale),
        hints.logicalDpi / 96.0,
    };
    // An unreadable setting is an empty candidate and is passed over; a logical resolution of 192
    // gives 2.
    for (const auto& c : candidates)
        if (c && tells(*c)) return *c;
    return 1;
}

double desktopScale(const QScreen* screen) {
    DesktopScaleHints hints;
    // Without a screen the defaults stay: ratio 1, 96 dpi, no name and index -1, which matches no
    // place. Only QT_SCALE_FACTOR and GDK_SCALE can then have a say.
    if (screen) {
        hints.devicePixelRatio = screen->devicePixelRatio();
        hints.logicalDpi = screen->logicalDotsPerInchY();
        hints.screenName = screen->name();
        hints.screenIndex = int(QGuiApplication::screens().indexOf(screen));
    }
    hints.qtScreenScaleFactors = qgetenv("QT_SCREEN_SCALE_FACTORS");
    hints.qtScaleFactor = qgetenv("QT_SCALE_FACTOR");
    hints.gdkScale = qgetenv("GDK_SCALE");
    return desktopScale(hints);
}

} // namespace zv
