/*
 * Converts between packed TColor integers and QColor. System colours are looked up in the
 * application palette at every call, so the result follows the palette of the moment. The way back
 * yields plain RGB without alpha or system index.
 */
#include "platform/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace zv {

QColor toQColor(TColor c) {
    // Red comes from the low byte: 0x000080 gives red 128, green 0, blue 0.
    if (!isSystemColor(c)) return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    const QPalette pal = QGuiApplication::palette();
    switch (c & 0xFF) {
    case 0x05:
        return pal.color(QPalette::Base);
    case 0x08:
        return pal.color(QPalette::WindowText);
    case 0x0F:
        return pal.color(QPalette::Button);
    case 0x10:
        return pal.color(QPalette::Dark);
    case 0x11:
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12:
        return pal.color(QPalette::ButtonText);
    case 0x14:
        return pal.color(QPalette::Light);
    default:
        return pal.color(QPalette::Window);
    }
}

TColor fromQColor(const QColor& c) {
    const QColor rgbColor = c.toRgb();
    return rgb(rgbColor.red(), rgbColor.green(), rgbColor.blue());
}

} // namespace zv
