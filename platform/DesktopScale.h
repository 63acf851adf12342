#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

class QScreen;

namespace zv {

// What tells how much the desktop enlarges what it shows. The program runs with Qt's own
// high-DPI scaling off, so Qt reports a device pixel ratio of 1 on most desktops; then the
// settings that desktops leave for other programs are asked in turn. (Qt still applies
// QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS with its scaling off, and its ratio then
// already holds them.)
struct DesktopScaleHints {
    double devicePixelRatio = 1; // of the screen, as Qt reports it
    QByteArray qtScaleFactor;    // QT_SCALE_FACTOR
    QByteArray gdkScale;         // GDK_SCALE: whole numbers only, as GTK reads it
    double logicalDpi = 96;      // the screen's; on X11 that is Xft.dpi where it is set
    // QT_SCREEN_SCALE_FACTORS, where KDE keeps one factor for each monitor, and the screen
    // it is read for: its name as the window system gives it and its place among the screens.
    QByteArray qtScreenScaleFactors{};
    QString screenName{};
    int screenIndex = -1;
};

// The factor QT_SCREEN_SCALE_FACTORS gives the screen, read as Qt reads it: entries apart by
// ';', each "name=factor" or a plain factor for the screen at the entry's place; entries
// whose factor is no positive number are dropped before the places are counted, and
// of two entries for the same screen the later holds. Nothing when no entry names the screen
// or when its factor is implausible (above 16), so that the next source speaks.
std::optional<double> screenScaleFactor(const QByteArray& factors, const QString& screenName,
                                        int screenIndex);

// The desktop's scaling as a ratio (2 for 200 %): the device pixel ratio where Qt scales;
// else the screen's own factor in QT_SCREEN_SCALE_FACTORS, which holds even at 1 (a monitor
// at 100 % beside one at 200 % keeps its 1 though Xft.dpi says 192); else the first of
// QT_SCALE_FACTOR, GDK_SCALE and the logical resolution over 96 that differs from 1 by 2 %
// or more (less is a rounding, not a scaling) and is plausible (positive, at most 16). 1
// when none does.
double desktopScale(const DesktopScaleHints& hints);

// The same for the screen, from its name, place, device pixel ratio and logical resolution
// and the program's environment.
double desktopScale(const QScreen* screen);

} // namespace zv
