#include "ruler/Opacity.h"

#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zv::opacity {

int nearestStep(double percent) {
    if (std::isnan(percent)) return kOpaque;
    // Far outside, every step is as far away as the next in a double's precision: the side
    // decides, so the number is first brought into the range of per cents.
    percent = std::clamp(percent, 0.0, double(kOpaque));
    int best = kSteps.front();
    for (const int step : kSteps)
        // The steps run from the most opaque down, so a tie keeps the more opaque one.
        if (std::abs(percent - step) < std::abs(percent - best)) best = step;
    return best;
}

std::optional<int> parseStored(const QString& text) {
    // A sign, digits and at most one point: what a hand-edited file may hold. "75 %" is not
    // a number; neither is "1e2".
    static const QRegularExpression form(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!form.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    double value = text.trimmed().toDouble(&ok);
    // A number of this form too large for a double is still a number, beyond every step.
    if (!ok) value = text.trimmed().startsWith(QLatin1Char('-')) ? -INFINITY : INFINITY;
    return nearestStep(value);
}

QString storedText(int percent) {
    return QString::number(nearestStep(percent));
}

int stepped(int percent, int direction) {
    const int at = nearestStep(percent);
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        if (kSteps[i] != at) continue;
        if (direction > 0 && i > 0) return kSteps[i - 1];
        if (direction < 0 && i + 1 < kSteps.size()) return kSteps[i + 1];
        return at;
    }
    return at;
}

int alphaOf(int percent) {
    return int(std::lround(nearestStep(percent) * 255.0 / 100.0));
}

void letBodyThrough(QImage& scale, QRgb body, int alpha) {
    if (scale.isNull() || scale.depth() != 32) return;
    // An opaque 32-bit pixel has the same bytes in RGB32 and premultiplied ARGB32.
    scale.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    if (alpha >= 255) return;
    const QRgb opaqueBody = body | 0xff000000u;
    const QRgb through = qPremultiply(qRgba(qRed(body), qGreen(body), qBlue(body), alpha));
    for (int y = 0; y < scale.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(scale.scanLine(y));
        for (int x = 0; x < scale.width(); ++x)
            if (line[x] == opaqueBody) line[x] = through;
    }
}

} // namespace zv::opacity
