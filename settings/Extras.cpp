#include "settings/Extras.h"

#include "platform/Convert.h"
#include "settings/Names.h"
#include "settings/OvcIniFileStore.h"

#include <algorithm>
#include <cmath>

const QString Extras::AidsSection = QString(zv::settings::AidsSection);
const QString Extras::PointerPositionKey = QStringLiteral("Zeigerposition");
const QString Extras::TrueSizeKey = QStringLiteral("EchteGroesse");
const QString Extras::EdgeSnapKey = QStringLiteral("KantenFangen");
const QString Extras::LoupeKey = QStringLiteral("Lupe");
const QString Extras::ScaleKey = QStringLiteral("Massstab");
const QString Extras::AngleKey = QStringLiteral("Winkel");
const QString Extras::OpacityKey = QStringLiteral("Deckkraft");
const QString Extras::CalibrationSection = QStringLiteral("Kalibrierung");

namespace {

// One row per key of [Messhilfen], in the order of Extras::Aid. A text value has no
// default here: whoever parses it knows what a missing or damaged text means.
struct AidRow {
    const QString& key;
    std::optional<bool> defaultFlag; // nothing: a text value
    // A value of one ruler (its angle, its scale, its opacity), kept in that ruler's own section;
    // the flags are the user's way of working and stay in [Messhilfen].
    bool ofTheRuler = false;
};

const AidRow& row(Extras::Aid aid) {
    static const AidRow rows[Extras::AidCount] = {
        {Extras::PointerPositionKey, Extras::DefaultPointerPosition},
        {Extras::TrueSizeKey, Extras::DefaultTrueSize},
        {Extras::EdgeSnapKey, Extras::DefaultEdgeSnap},
        {Extras::LoupeKey, Extras::DefaultLoupe},
        {Extras::ScaleKey, std::nullopt, true},
        {Extras::AngleKey, std::nullopt, true},
        {Extras::OpacityKey, std::nullopt, true},
    };
    return rows[int(aid)];
}

QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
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

Extras::Extras(QObject* parent) : QObject(parent) {}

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

QString Extras::aidKey(Aid aid) {
    return row(aid).key;
}

bool Extras::flag(Aid aid) const {
    const bool fallback = row(aid).defaultFlag.value_or(false);
    const auto& stored = m_aids[size_t(aid)].text;
    return stored ? parseFlag(*stored).value_or(fallback) : fallback;
}

void Extras::setFlag(Aid aid, bool on) {
    if (on == flag(aid)) return;
    AidValue& v = m_aids[size_t(aid)];
    v.text = flagText(on);
    v.changed = true;
    emitFlag(aid, on);
}

std::optional<QString> Extras::text(Aid aid) const {
    return m_aids[size_t(aid)].text;
}

void Extras::setText(Aid aid, const QString& text) {
    AidValue& v = m_aids[size_t(aid)];
    if (v.text == text) return;
    v.text = text;
    v.changed = true;
    Q_EMIT textChanged(aid);
}

void Extras::emitFlag(Aid aid, bool on) {
    switch (aid) {
    case Aid::PointerPosition:
        Q_EMIT pointerPositionChanged(on);
        break;
    case Aid::TrueSize:
        Q_EMIT trueSizeChanged(on);
        break;
    case Aid::EdgeSnap:
        Q_EMIT edgeSnapChanged(on);
        break;
    case Aid::Loupe:
        Q_EMIT loupeChanged(on);
        break;
    case Aid::Scale: // a text value: textChanged tells
    case Aid::Angle:
    case Aid::Opacity:
        break;
    }
    Q_EMIT flagChanged(aid, on);
}

bool Extras::aidsChanged() const {
    return std::any_of(m_aids.begin(), m_aids.end(), [](const AidValue& v) { return v.changed; });
}

qsizetype Extras::indexOf(const QString& key) const {
    return m_index.value(folded(key), -1);
}

void Extras::reindex() {
    m_index.clear();
    m_index.reserve(m_calibrations.size());
    for (qsizetype i = 0; i < m_calibrations.size(); ++i)
        m_index.insert(folded(m_calibrations[i].key), i);
}

std::optional<zv::Calibration> Extras::calibration(const QString& key) const {
    const qsizetype i = indexOf(key);
    if (i < 0) return std::nullopt;
    const Entry& e = m_calibrations[i];
    if (!e.value) e.value = parseCalibration(e.text);
    return *e.value;
}

void Extras::setCalibration(const QString& key, const zv::Calibration& c) {
    if (std::isnan(c.horizontal) || std::isnan(c.vertical) || key.trimmed().isEmpty()) return;
    const zv::Calibration stored{storedValue(c.horizontal), storedValue(c.vertical)};
    Entry entry{key, formatCalibration(stored), stored};
    const qsizetype i = indexOf(key);
    if (i < 0) {
        m_index.insert(folded(key), m_calibrations.size());
        m_calibrations.append(entry);
    } else {
        if (m_calibrations[i].text == entry.text) return;
        // The key keeps the spelling it has in the file, so the line is updated in place.
        entry.key = m_calibrations[i].key;
        m_calibrations[i] = entry;
    }
    m_changedCalibrations.insert(folded(key), entry.key);
    Q_EMIT calibrationsChanged();
}

void Extras::setCalibration(const QString& key, zv::Axis axis, double ppi) {
    zv::Calibration c = calibration(key).value_or(zv::Calibration{ppi, ppi});
    (axis == zv::Axis::Horizontal ? c.horizontal : c.vertical) = ppi;
    setCalibration(key, c);
}

void Extras::removeCalibration(const QString& key) {
    const qsizetype i = indexOf(key);
    if (i < 0) return;
    m_changedCalibrations.insert(folded(key), m_calibrations[i].key);
    m_calibrations.removeAt(i);
    reindex();
    Q_EMIT calibrationsChanged();
}

QStringList Extras::calibrationKeys() const {
    QStringList keys;
    keys.reserve(m_calibrations.size());
    for (const Entry& e : m_calibrations)
        keys.append(e.key);
    return keys;
}

void Extras::moveRulerValues(const QString& section) {
    m_rulerSection = section;
    for (int i = 0; i < AidCount; ++i)
        if (row(Aid(i)).ofTheRuler && m_aids[size_t(i)].text) m_aids[size_t(i)].changed = true;
}

QStringList Extras::rulerKeys() {
    QStringList keys;
    for (int i = 0; i < AidCount; ++i)
        if (row(Aid(i)).ofTheRuler) keys << row(Aid(i)).key;
    return keys;
}

QString Extras::sectionOf(Aid aid) const {
    return row(aid).ofTheRuler ? m_rulerSection : AidsSection;
}

void Extras::restore(TOvcIniFileStore& store) {
    const std::array<AidValue, AidCount> before = m_aids;
    const bool hadCalibrations = !m_calibrations.isEmpty();

    StoreOpener open(&store);
    for (int i = 0; i < AidCount; ++i)
        m_aids[size_t(i)] = {store.ReadOptional(sectionOf(Aid(i)), row(Aid(i)).key), false};
    m_calibrations.clear();
    m_changedCalibrations.clear();
    for (const auto& [key, text] : store.ReadSection(CalibrationSection))
        m_calibrations.append({key, text, std::nullopt});
    reindex();
    open.close();

    for (int i = 0; i < AidCount; ++i) {
        const Aid aid = Aid(i);
        if (!row(aid).defaultFlag) {
            if (m_aids[size_t(i)].text != before[size_t(i)].text) Q_EMIT textChanged(aid);
            continue;
        }
        const bool was = before[size_t(i)].text
                             ? parseFlag(*before[size_t(i)].text).value_or(*row(aid).defaultFlag)
                             : *row(aid).defaultFlag;
        if (flag(aid) != was) emitFlag(aid, flag(aid));
    }
    if (hadCalibrations || !m_calibrations.isEmpty()) Q_EMIT calibrationsChanged();
}

void Extras::save(TOvcIniFileStore& store) const {
    if (!aidsChanged() && !calibrationChanged()) return;
    StoreOpener open(&store);
    for (int i = 0; i < AidCount; ++i) {
        const AidValue& v = m_aids[size_t(i)];
        if (v.changed && v.text) store.WriteString(sectionOf(Aid(i)), row(Aid(i)).key, *v.text);
    }
    // In file order, so that new keys follow one another as they were added.
    for (const Entry& e : m_calibrations)
        if (m_changedCalibrations.contains(folded(e.key)))
            store.WriteString(CalibrationSection, e.key, e.text);
    for (auto it = m_changedCalibrations.cbegin(); it != m_changedCalibrations.cend(); ++it)
        if (indexOf(it.key()) < 0) store.DeleteKey(CalibrationSection, it.value());
    open.close();
}
