#pragma once
#include "platform/Monitors.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class TOvcIniFileStore;

// The settings of our additions, in two sections of their own beside "Lineal". The one
// owner of the program's choices (the aids' flags, the calibrations); the drawing scale and
// the angle are a ruler's own values, of which this keeps the lines of the file: the window
// reads them into its ruler and writes them when the ruler's value changes.
//
//   [Messhilfen]        Zeigerposition=1|0   (pointer line and readout, on by default)
//                       EchteGroesse=1|0     (true size, off by default)
//                       KantenFangen=1|0     (snapping to edges, off by default)
//                       Lupe=1|0             (loupe, off by default)
//                       Massstab=A:B         (drawing scale, "." as decimal sign; absent: 1:1)
//                       Winkel=30.0          (the ruler's angle, flat when absent)
//                       Deckkraft=75         (the body's opacity in per cent, 100 when absent)
//                       (Massstab, Winkel and Deckkraft are one ruler's: a further ruler
//                       keeps them in a section of its own, see rulerSection)
//   [Kalibrierung]      <connector> <mode>=<horizontal ppi>;<vertical ppi>
//                       e.g. "DP-1 2560x1440=108.79;108.79"
//
// Whoever shows or follows one of these values listens to its change signal, which comes
// only when the value really changes (by the user or by a restore).
//
// A key is written only once the user has changed it in this run; every other line of the
// file, of these sections too, stays byte for byte as it was. Whoever never touches these
// features keeps the file of "Lineal" alone.
//
// Reading never fails and never stops the start. A flag other than "0" or "1" reads as its
// default, a calibration that is not two numbers in the accepted range as none; either
// text stays in the file untouched until the user sets that value.
class Extras : public QObject {
    Q_OBJECT
public:
    // The keys of [Messhilfen]. A new one is a value here and a row in the table of
    // Extras.cpp; a text value (parsed by whoever uses it) needs nothing more.
    enum class Aid { PointerPosition, TrueSize, EdgeSnap, Loupe, Scale, Angle, Opacity };
    static constexpr int AidCount = int(Aid::Opacity) + 1;

    static const QString AidsSection;        // "Messhilfen"
    static const QString PointerPositionKey; // "Zeigerposition"
    static const QString TrueSizeKey;        // "EchteGroesse"
    static const QString EdgeSnapKey;        // "KantenFangen"
    static const QString LoupeKey;           // "Lupe"
    static const QString ScaleKey;           // "Massstab"
    static const QString AngleKey;           // "Winkel", a text value
    static const QString OpacityKey;         // "Deckkraft", a text value
    static const QString CalibrationSection; // "Kalibrierung"

    static constexpr bool DefaultPointerPosition = true;
    static constexpr bool DefaultTrueSize = false;
    static constexpr bool DefaultEdgeSnap = false;
    static constexpr bool DefaultLoupe = false;

    explicit Extras(QObject* parent = nullptr);

    // Where the values of one ruler (Massstab, Winkel, Deckkraft) are kept: [Messhilfen] for the
    // first ruler, a section of that ruler's own for any other. Set before the first restore.
    QString rulerSection() const { return m_rulerSection; }
    void setRulerSection(const QString& section) { m_rulerSection = section; }
    // The ruler moves to another section (a ruler before it was closed): its values are
    // written there in full at the next save, whether changed or not.
    void moveRulerValues(const QString& section);
    // The keys of one ruler's values, which its own section holds.
    static QStringList rulerKeys();

    // The key of a monitor's calibration: connector name, a blank, mode ("DP-1 2560x1440").
    // Characters that would break an INI line or key ("=", "[", "]", line breaks, a
    // leading ";") become "_".
    static QString calibrationKey(const zv::MonitorInfo& monitor);

    // The stored text of a calibration, two decimals and a decimal point: "108.79;108.79".
    static QString formatCalibration(const zv::Calibration& c);
    // Two decimal numbers (digits, optionally a point and more digits; blanks around each
    // allowed) joined by ";", both in zv::MinPixelsPerInch..zv::MaxPixelsPerInch. Anything
    // else is no calibration.
    static std::optional<zv::Calibration> parseCalibration(const QString& text);
    // "1" or "0"; anything else is not a flag.
    static std::optional<bool> parseFlag(const QString& text);
    // The key in [Messhilfen].
    static QString aidKey(Aid aid);

    bool pointerPosition() const { return flag(Aid::PointerPosition); }
    void setPointerPosition(bool on) { setFlag(Aid::PointerPosition, on); }
    bool trueSize() const { return flag(Aid::TrueSize); }
    void setTrueSize(bool on) { setFlag(Aid::TrueSize, on); }
    bool edgeSnap() const { return flag(Aid::EdgeSnap); }
    void setEdgeSnap(bool on) { setFlag(Aid::EdgeSnap, on); }
    bool loupe() const { return flag(Aid::Loupe); }
    void setLoupe(bool on) { setFlag(Aid::Loupe, on); }

    // A flag's value in effect: the stored one, or the default when there is none or it is
    // damaged.
    bool flag(Aid aid) const;
    void setFlag(Aid aid, bool on);
    // A text value as stored or set, or nothing while the key is absent; its meaning (and
    // what a damaged text reads as) is up to the feature that uses it.
    std::optional<QString> text(Aid aid) const;
    void setText(Aid aid, const QString& text);

    // The valid calibration stored under the key (matched without regard to case).
    std::optional<zv::Calibration> calibration(const QString& key) const;
    std::optional<zv::Calibration> calibration(const zv::MonitorInfo& monitor) const {
        return calibration(calibrationKey(monitor));
    }
    // Stores a calibration, each value rounded to two decimals as the file holds it and
    // brought into the accepted range, so that what is used now is what a restart reads. A
    // value that is not a number leaves everything as it was.
    void setCalibration(const QString& key, const zv::Calibration& c);
    // The user's calibration along one axis: the other axis keeps the monitor's stored
    // value, or takes the same value when there is none (pixels are square).
    void setCalibration(const QString& key, zv::Axis axis, double ppi);
    // Forgets the monitor's calibration; its key leaves the file at the next save.
    void removeCalibration(const QString& key);
    // The keys of the [Kalibrierung] section, in file order, damaged ones included.
    QStringList calibrationKeys() const;

    // Whether the section has keys to write at save.
    bool aidsChanged() const;
    bool calibrationChanged() const { return !m_changedCalibrations.isEmpty(); }

    // Reads both sections, each key once; forgets the changes of this run. Never fails.
    void restore(TOvcIniFileStore& store);
    // Writes the keys changed since the restore. A failed write raises EIniFileError, as
    // the store does.
    void save(TOvcIniFileStore& store) const;

Q_SIGNALS:
    void pointerPositionChanged(bool on);
    void trueSizeChanged(bool on);
    void edgeSnapChanged(bool on);
    void loupeChanged(bool on);
    // Any flag, after its own signal.
    void flagChanged(Extras::Aid aid, bool on);
    void textChanged(Extras::Aid aid);
    void calibrationsChanged();

private:
    struct AidValue {
        std::optional<QString> text; // as stored or set; written back unchanged
        bool changed = false;        // set by the user since the restore
    };
    struct Entry {
        QString key;
        QString text; // as stored: never rewritten unless the user sets it
        // Parsed when first asked for: a start needs the calibration of one monitor only.
        mutable std::optional<std::optional<zv::Calibration>> value;
    };
    void emitFlag(Aid aid, bool on);
    QString sectionOf(Aid aid) const;
    qsizetype indexOf(const QString& key) const;
    void reindex();

    QString m_rulerSection = AidsSection;
    std::array<AidValue, AidCount> m_aids;
    QList<Entry> m_calibrations;
    // Case-folded key → index in m_calibrations.
    QHash<QString, qsizetype> m_index;
    // Case-folded keys set or removed since the restore, with the key as last spelled.
    QHash<QString, QString> m_changedCalibrations;
};
