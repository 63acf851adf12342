#include "settings/Extras.h"

#include "settings/OvcIniFileStore.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

const QString Extras::AidsSection = QStringLiteral("Messhilfen");
const QString Extras::PointerPositionKey = QStringLiteral("Zeigerposition");
const QString Extras::TrueSizeKey = QStringLiteral("EchteGroesse");
const QString Extras::CalibrationSection = QStringLiteral("Kalibrierung");

namespace {

// The store tells a missing key only by handing back the default; two different defaults
// tell it apart from a key that happens to hold the first one.
std::optional<QString> readKey(const TOvcIniFileStore& store, const QString& section,
                               const QString& key) {
    const QString first = QStringLiteral("\x01missing");
    QString text = store.ReadString(section, key, first);
    if (text != first) return text;
    const QString second = QStringLiteral("\x02missing");
    text = store.ReadString(section, key, second);
    if (text != second) return text;
    return std::nullopt;
}

std::optional<double> parseNumber(QStringView text) {
    static const QRegularExpression plainDecimal(
        QStringLiteral("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!plainDecimal.match(text.toString()).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !zv::isAcceptedPixelsPerInch(v)) return std::nullopt;
    return v;
}

// Rounded to the two decimals of the file, then into the accepted range (which the
// rounding cannot leave, as both ends are whole numbers).
double storedValue(double ppi) {
    const double clamped = std::clamp(ppi, zv::MinPixelsPerInch, zv::MaxPixelsPerInch);
    return std::round(clamped * 100.0) / 100.0;
}

} // namespace

QString Extras::calibrationKey(const zv::MonitorInfo& monitor) {
    QString key = (monitor.name + QLatin1Char(' ') + zv::modeText(monitor)).trimmed();
    for (QChar& c : key)
        if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']') ||
            c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char('_');
    if (key.startsWith(QLatin1Char(';'))) key[0] = QLatin1Char('_');
    return key;
}

QString Extras::formatCalibration(const zv::Calibration& c) {
    return QString::number(c.horizontal, 'f', 2) + QLatin1Char(';') +
           QString::number(c.vertical, 'f', 2);
}

std::optional<zv::Calibration> Extras::parseCalibration(const QString& text) {
    const QList<QStringView> parts = QStringView(text).split(QLatin1Char(';'));
    if (parts.size() != 2) return std::nullopt;
    const auto h = parseNumber(parts[0]);
    const auto v = parseNumber(parts[1]);
    if (!h || !v) return std::nullopt;
    return zv::Calibration{*h, *v};
}

std::optional<bool> Extras::parseFlag(const QString& text) {
    if (text == QLatin1String("1")) return true;
    if (text == QLatin1String("0")) return false;
    return std::nullopt;
}

void Extras::setPointerPosition(bool on) {
    if (on == m_pointerPosition) return;
    m_pointerPosition = on;
    m_aidsChanged = true;
}

void Extras::setTrueSize(bool on) {
    if (on == m_trueSize) return;
    m_trueSize = on;
    m_aidsChanged = true;
}

qsizetype Extras::indexOf(const QString& key) const {
    for (qsizetype i = 0; i < m_calibrations.size(); ++i)
        if (m_calibrations[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

std::optional<zv::Calibration> Extras::calibration(const QString& key) const {
    const qsizetype i = indexOf(key);
    return i < 0 ? std::nullopt : m_calibrations[i].value;
}

void Extras::setCalibration(const QString& key, const zv::Calibration& c) {
    if (std::isnan(c.horizontal) || std::isnan(c.vertical) || key.trimmed().isEmpty()) return;
    const zv::Calibration stored{storedValue(c.horizontal), storedValue(c.vertical)};
    Entry entry{key, formatCalibration(stored), stored};
    const qsizetype i = indexOf(key);
    if (i < 0) {
        m_calibrations.append(entry);
    } else {
        // The key keeps the spelling it has in the file, so the line is updated in place.
        entry.key = m_calibrations[i].key;
        m_calibrations[i] = entry;
    }
    m_calibrationChanged = true;
}

void Extras::setCalibration(const QString& key, zv::Axis axis, double ppi) {
    zv::Calibration c = calibration(key).value_or(zv::Calibration{ppi, ppi});
    (axis == zv::Axis::Horizontal ? c.horizontal : c.vertical) = ppi;
    setCalibration(key, c);
}

void Extras::removeCalibration(const QString& key) {
    const qsizetype i = indexOf(key);
    if (i < 0) return;
    m_calibrations.removeAt(i);
    m_calibrationChanged = true;
    m_calibrationRemoved = true;
}

QStringList Extras::calibrationKeys() const {
    QStringList keys;
    for (const Entry& e : m_calibrations)
        keys.append(e.key);
    return keys;
}

void Extras::restore(TOvcIniFileStore& store) {
    *this = Extras();
    StoreOpener open(&store);

    const auto pointer = readKey(store, AidsSection, PointerPositionKey);
    const auto trueSize = readKey(store, AidsSection, TrueSizeKey);
    m_aidsChanged = pointer || trueSize;
    if (pointer) m_pointerPosition = parseFlag(*pointer).value_or(DefaultPointerPosition);
    if (trueSize) m_trueSize = parseFlag(*trueSize).value_or(DefaultTrueSize);

    for (const QString& key : store.Keys(CalibrationSection)) {
        const auto text = readKey(store, CalibrationSection, key);
        if (!text) continue;
        m_calibrations.append({key, *text, parseCalibration(*text)});
    }
    m_calibrationChanged = !m_calibrations.isEmpty();
}

void Extras::save(TOvcIniFileStore& store) const {
    if (!m_aidsChanged && !m_calibrationChanged) return;
    StoreOpener open(&store);
    if (m_aidsChanged) {
        store.WriteString(AidsSection, PointerPositionKey,
                          m_pointerPosition ? QStringLiteral("1") : QStringLiteral("0"));
        store.WriteString(AidsSection, TrueSizeKey,
                          m_trueSize ? QStringLiteral("1") : QStringLiteral("0"));
    }
    if (m_calibrationChanged) {
        // The store cannot erase a single key: a removal writes the section afresh, the
        // other entries (damaged ones too) as they were.
        if (m_calibrationRemoved) store.EraseSection(CalibrationSection);
        for (const Entry& e : m_calibrations)
            store.WriteString(CalibrationSection, e.key, e.text);
    }
    open.close();
}
