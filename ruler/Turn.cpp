#include "ruler/Turn.h"

#include "platform/Language.h"
#include <QCoreApplication>

#include "ruler/Extent.h"

#include <QRegularExpression>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv::turn {

int normalized(long long tenths) {
    // Shifted so that the range starts at 0, wrapped, and shifted back: -1800 becomes 1800.
    // Reduced first, so that the shift cannot overflow.
    long long t = (tenths % kFullTurn - kMinTenths) % kFullTurn;
    if (t < 0) t += kFullTurn;
    return int(t + kMinTenths);
}

int turnedBy(int tenths, int notches, int step) {
    return normalized((long long)tenths + (long long)notches * step);
}

namespace {

QString tenthsText(int tenths, QChar decimalSign) {
    const int magnitude = std::abs(tenths);
    return QStringLiteral("%1%2%3%4")
        .arg(tenths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10)
        .arg(decimalSign)
        .arg(magnitude % 10);
}

bool inRange(long long tenths) {
    return tenths >= kMinTenths && tenths <= kMaxTenths;
}

} // namespace

QString storedText(int tenths) {
    return tenthsText(tenths, QLatin1Char('.'));
}

std::optional<int> parseStored(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\s*(-?)(\\d{1,4})(?:\\.(\\d))?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    long long t = m.captured(2).toLongLong() * 10;
    if (m.hasCaptured(3)) t += m.captured(3).toInt();
    if (!m.captured(1).isEmpty()) t = -t;
    if (!inRange(t)) return std::nullopt;
    return int(t);
}

QString displayText(int tenths) {
    return tenthsText(tenths, zv::language::decimalSign()) + QChar(0x00B0);
}

Entry parseEntry(const QString& text) {
    // Digits before and after the decimal sign are taken in any number here, so that a
    // long entry gets the message about its range or its decimals, not a vague one.
    static const QRegularExpression form(
        QStringLiteral("^\\s*([+\\-\\x{2212}]?)\\s*(\\d*)(?:[.,](\\d*))?\\s*\\x{00B0}?\\s*$"));
    Entry e;
    if (text.trimmed().isEmpty()) {
        e.error = QCoreApplication::translate(
            "Angle", "Bitte einen Winkel in Grad eingeben, zum Beispiel 30 oder -12,5.");
        return e;
    }
    const QRegularExpressionMatch m = form.match(text);
    const QString whole = m.captured(2);
    QString decimals = m.captured(3);
    if (!m.hasMatch() || (whole.isEmpty() && decimals.isEmpty())) {
        e.error = QCoreApplication::translate(
            "Angle", "Das ist kein Winkel. Bitte Grad als Zahl eingeben, mit Komma "
                     "oder Punkt, zum Beispiel 30 oder -12,5.");
        return e;
    }
    // "30,50" is still 30,5°; only a digit that is not 0 asks for more than tenths.
    while (decimals.size() > 1 && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (decimals.size() > 1) {
        e.error = QCoreApplication::translate(
            "Angle", "Bitte höchstens eine Stelle nach dem Komma eingeben: der "
                     "Winkel geht in Zehntelgrad.");
        return e;
    }
    const QString digits = QString(whole).remove(QRegularExpression(QStringLiteral("^0+")));
    long long t = 0;
    bool fits = digits.size() <= 6;
    if (fits) t = digits.toLongLong() * 10 + (decimals.isEmpty() ? 0 : decimals.toInt());
    if (!m.captured(1).isEmpty() && m.captured(1) != QLatin1String("+")) t = -t;
    if (!fits || !inRange(t)) {
        e.error = QCoreApplication::translate("Angle", "Der Winkel muss zwischen %1 und %2 liegen.")
                      .arg(displayText(kMinTenths), displayText(kMaxTenths));
        return e;
    }
    e.tenths = int(t);
    return e;
}

double resolutionAlong(double rH, double rV, double degrees) {
    const double theta = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(theta) / rH;
    const double s = std::sin(theta) / rV;
    return 1.0 / std::sqrt(c * c + s * s);
}

double axisResolution(double rH, double rV, int tenths, bool horizontalRuler) {
    return resolutionAlong(rH, rV, (tenths + (horizontalRuler ? 0 : 900)) / 10.0);
}

namespace {

// Exact at the quarter turns, so that a ruler turned by 90° or 180° is a rectangle of
// whole pixels and its box is not a pixel too large.
void cosSin(int tenths, double& c, double& s) {
    switch (normalized(tenths)) {
    case 0:
        c = 1, s = 0;
        return;
    case 900:
        c = 0, s = 1;
        return;
    case 1800:
        c = -1, s = 0;
        return;
    case -900:
        c = 0, s = -1;
        return;
    }
    const double theta = tenths * std::numbers::pi / 1800.0;
    c = std::cos(theta);
    s = std::sin(theta);
}

// Coordinates kept well inside int, whatever rectangle came in.
int clampedInt(double v) {
    constexpr double kLimit = 1 << 30;
    return int(std::clamp(v, -kLimit, kLimit));
}

} // namespace

TurnedRuler::TurnedRuler(const QRect& unturned, int tenths)
    : m_rect(unturned), m_tenths(normalized(tenths)) {
    cosSin(m_tenths, m_cos, m_sin);
    const auto [low, high] = extent(shape());
    const int left = clampedInt(std::floor(low.x()));
    const int top = clampedInt(std::floor(low.y()));
    m_box = QRect(left, top, clampedInt(std::ceil(high.x())) - left,
                  clampedInt(std::ceil(high.y())) - top);
}

QPolygonF TurnedRuler::shape() const {
    // Counter-clockwise as seen on a screen whose y grows downwards: the ruler's x axis
    // (1, 0) goes to (cos, -sin), its y axis (0, 1) to (sin, cos).
    const QPointF pivot = m_rect.topLeft();
    const double w = m_rect.width(), h = m_rect.height();
    const QPointF along(w * m_cos, -w * m_sin);
    const QPointF across(h * m_sin, h * m_cos);
    return QPolygonF{pivot, pivot + along, pivot + along + across, pivot + across};
}

QPolygonF TurnedRuler::shapeInBox() const {
    return shape().translated(-QPointF(m_box.topLeft()));
}

QTransform TurnedRuler::rulerToBox() const {
    const QPoint pivot = pivotInBox();
    // QTransform maps (x, y) to (m11 x + m21 y + dx, m12 x + m22 y + dy).
    return QTransform(m_cos, -m_sin, m_sin, m_cos, pivot.x(), pivot.y());
}

QTransform TurnedRuler::boxToRuler() const {
    return rulerToBox().inverted();
}

QPointF TurnedRuler::toRuler(QPointF boxPoint) const {
    // The inverse of a rotation is its transpose; computed directly, so a point on the
    // axis does not wobble with a matrix inversion.
    const QPointF d = boxPoint - QPointF(pivotInBox());
    return QPointF(d.x() * m_cos - d.y() * m_sin, d.x() * m_sin + d.y() * m_cos);
}

AxisPlace TurnedRuler::projectFromBox(QPointF p, bool horizontalRuler) const {
    const QPointF r = toRuler(p);
    AxisPlace a;
    a.along = horizontalRuler ? r.x() : r.y();
    a.across = horizontalRuler ? r.y() : r.x();
    a.pixel = clampedInt(std::floor(a.along));
    a.over = r.x() >= 0 && r.x() < m_rect.width() && r.y() >= 0 && r.y() < m_rect.height();
    return a;
}

AxisPlace TurnedRuler::projectFromScreen(QPointF p, bool horizontalRuler) const {
    return projectFromBox(p - QPointF(m_box.topLeft()), horizontalRuler);
}

QRegion TurnedRuler::maskInBox() const {
    const QRect all(QPoint(0, 0), m_box.size());
    if (m_tenths % 900 == 0) return QRegion(all);
    const QPolygonF s = shapeInBox();
    QVector<QRect> rows;
    for (int y = 0; y < m_box.height(); ++y) {
        const double yc = y + 0.5;
        double from = 0, to = 0;
        bool crossed = false;
        for (int k = 0; k < 4; ++k) {
            const QPointF a = s[k], b = s[(k + 1) % 4];
            // Half-open in y, so a centre exactly on a corner counts for one edge only.
            if (!((a.y() <= yc && yc < b.y()) || (b.y() <= yc && yc < a.y()))) continue;
            const double x = a.x() + (yc - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            from = crossed ? std::min(from, x) : x;
            to = crossed ? std::max(to, x) : x;
            crossed = true;
        }
        if (!crossed) continue;
        // The pixels whose centres x + 0.5 lie in [from, to).
        const int first = std::max(0, int(std::ceil(from - 0.5)));
        const int last = std::min(m_box.width() - 1, int(std::ceil(to - 0.5)) - 1);
        if (last < first) continue;
        const QRect row(first, y, last - first + 1, 1);
        // Neighbouring rows with the same span become one rectangle.
        if (!rows.isEmpty() && rows.last().left() == row.left() &&
            rows.last().right() == row.right() && rows.last().bottom() == y - 1)
            rows.last().setBottom(y);
        else
            rows.append(row);
    }
    QRegion region;
    region.setRects(rows.constData(), int(rows.size()));
    return region;
}

} // namespace zv::turn
