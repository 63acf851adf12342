#include "settings/Extras.h"

#include "platform/Convert.h"
#include "settings/Names.h"
#include "settings/OvcIniFileStore.h"

#include <algorithm>
#include <array>
#include <cmath>

const QString Extras::AidsSection = QString(zv::settings::AidsSection);
const QString Extras::CalibrationSection = QStringLiteral("Kalibrierung");

namespace {

using zv::settings::Home;
using zv::settings::KeptRow;
using zv::settings::RawText;
using zv::settings::Switch;

struct AidRow {
    Extras::Aid aid;
    KeptRow row;
};

// One row per key of [Messhilfen], in the order of Extras::Aid. The flags are the user's
// way of working and stay in [Messhilfen]; the text values are one ruler's (its scale, its
// angle, its opacity, its extra unit), kept in that ruler's section, and have no default here:
// whoever parses them knows what a missing or damaged text means.
constexpr AidRow kAidRows[] = {
    {Extras::Aid::PointerPosition, {QLatin1String("Zeigerposition"), Switch{true}}},
    {Extras::Aid::TrueSize, {QLatin1String("EchteGroesse"), Switch{false}}},
    {Extras::Aid::EdgeSnap, {QLatin1String("KantenFangen"), Switch{false}}},
    {Extras::Aid::Loupe, {QLatin1String("Lupe"), Switch{false}}},
    {Extras::Aid::Scale, {QLatin1String("Massstab"), RawText{}, Home::Ruler}},
    {Extras::Aid::Angle, {QLatin1String("Winkel"), RawText{}, Home::Ruler}},
    {Extras::Aid::Opacity, {QLatin1String("Deckkraft"), RawText{}, Home::Ruler}},
    {Extras::Aid::Unit, {QLatin1String("Einheit"), RawText{}, Home::Ruler}},
};

constexpr bool inOrderOfAid() {
    for (std::size_t i = 0; i < std::size(kAidRows); ++i)
        if (kAidRows[i].aid != Extras::Aid(i)) return false;
    return true;
}
static_assert(inOrderOfAid(), "a row for every Extras::Aid, in its order");

// The table as the kept lines read it.
constexpr std::array<KeptRow, std::size(kAidRows)> kRows = [] {
    std::array<KeptRow, std::size(kAidRows)> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = kAidRows[i].row;
    return rows;
}();

int rowOf(Extras::Aid aid) {
    Q_ASSERT(std::size_t(aid) < std::size(kAidRows));
    return int(aid);
}

std::optional<double> parseNumber(QStringView text) {
    const std::optional<double> v = zv::parsePlainDecimal(text);
    if (!v || !zv::isAcceptedPixelsPerInch(*v)) return std::nullopt;
    return v;
}

// Rounded to the two decimals of the file, then into the accepted range (which the
// rounding cannot leave, as both ends are whole numbers).
double storedValue(double ppi) {
    const double clamped = std::clamp(ppi, zv::MinPixelsPerInch, zv::MaxPixelsPerInch);
    return std::round(clamped * 100.0) / 100.0;
}

// Calibration keys match without regard to case.
QString folded(const QString& key) {
    return key.toCaseFolded();
}

} // namespace

Extras::Extras(QObject* parent)
    : QObject(parent), m_aids(kRows, AidsSection), m_calibrations(CalibrationSection) {}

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
    return zv::settings::KeptLines::parseSwitch(text);
}

QString Extras::aidKey(Aid aid) {
    return kRows[rowOf(aid)].key;
}

bool Extras::flag(Aid aid) const {
    return m_aids.flag(rowOf(aid));
}

void Extras::setFlag(Aid aid, bool on) {
    if (m_aids.setFlag(rowOf(aid), on)) tell(aid);
}

std::optional<QString> Extras::text(Aid aid) const {
    return m_aids.text(rowOf(aid));
}

void Extras::setText(Aid aid, const QString& text) {
    if (m_aids.setText(rowOf(aid), text)) tell(aid);
}

void Extras::clearText(Aid aid) {
    if (m_aids.clearText(rowOf(aid))) tell(aid);
}

void Extras::tell(Aid aid) {
    if (std::holds_alternative<Switch>(kRows[rowOf(aid)].kind))
        Q_EMIT flagChanged(aid, flag(aid));
    else
        Q_EMIT textChanged(aid);
}

std::optional<zv::Calibration> Extras::calibration(const QString& key) const {
    const std::optional<QString> text = m_calibrations.text(key);
    if (!text) return std::nullopt;
    auto it = m_parsed.constFind(folded(key));
    if (it == m_parsed.cend()) it = m_parsed.insert(folded(key), parseCalibration(*text));
    return *it;
}

void Extras::setCalibration(const QString& key, const zv::Calibration& c) {
    if (std::isnan(c.horizontal) || std::isnan(c.vertical) || key.trimmed().isEmpty()) return;
    const zv::Calibration stored{storedValue(c.horizontal), storedValue(c.vertical)};
    if (!m_calibrations.set(key, formatCalibration(stored))) return;
    m_parsed.insert(folded(key), stored);
    Q_EMIT calibrationsChanged();
}

void Extras::setCalibration(const QString& key, zv::Axis axis, double ppi) {
    zv::Calibration c = calibration(key).value_or(zv::Calibration{ppi, ppi});
    (axis == zv::Axis::Horizontal ? c.horizontal : c.vertical) = ppi;
    setCalibration(key, c);
}

void Extras::removeCalibration(const QString& key) {
    if (!m_calibrations.remove(key)) return;
    m_parsed.remove(folded(key));
    Q_EMIT calibrationsChanged();
}

QStringList Extras::calibrationKeys() const {
    return m_calibrations.keys();
}

void Extras::moveRulerValues(const QString& section) {
    m_aids.moveHome(Home::Ruler, section);
}

QStringList Extras::rulerKeys() {
    QStringList keys;
    for (const KeptRow& row : kRows)
        if (row.home == Home::Ruler) keys << row.key;
    return keys;
}

void Extras::restore(TOvcIniFileStore& store) {
    const bool hadCalibrations = !m_calibrations.keys().isEmpty();
    StoreOpener open(&store);
    const QList<int> differ = m_aids.restore(store);
    m_calibrations.restore(store);
    m_parsed.clear();
    open.finish();

    for (const int row : differ)
        tell(Aid(row));
    if (hadCalibrations || !m_calibrations.keys().isEmpty()) Q_EMIT calibrationsChanged();
}

void Extras::save(TOvcIniFileStore& store) const {
    if (!aidsChanged() && !calibrationChanged()) return;
    StoreOpener open(&store);
    m_aids.save(store);
    m_calibrations.save(store);
    open.finish();
}
