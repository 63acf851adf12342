#pragma once
#include <QByteArray>

class QScreen;

namespace zv {

// What tells how much the desktop enlarges what it shows. The program runs with Qt's own
// high-DPI scaling off, so Qt reports a device pixel ratio of 1 on most desktops; then the
// settings that desktops leave for other programs are asked in turn.
struct DesktopScaleHints {
    double devicePixelRatio = 1; // of the screen, as Qt reports it
    QByteArray qtScaleFactor;    // QT_SCALE_FACTOR
    QByteArray gdkScale;         // GDK_SCALE: whole numbers only, as GTK reads it
    double logicalDpi = 96;      // the screen's; on X11 that is Xft.dpi where it is set
};

// The desktop's scaling as a ratio (2 for 200 %): the first of the device pixel ratio,
// QT_SCALE_FACTOR, GDK_SCALE and the logical resolution over 96 that differs from 1 by 2 %
// or more (less is a rounding, not a scaling) and is plausible (positive, at most 16). 1
// when none does.
double desktopScale(const DesktopScaleHints& hints);

// The same for the screen, from its device pixel ratio and logical resolution and the
// program's environment.
double desktopScale(const QScreen* screen);

} // namespace zv
