#pragma once
#include "platform/Monitors.h"
#include "settings/KeptLines.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class TOvcIniFileStore;

// The settings of our additions, in two sections of their own beside "Lineal". The one
// owner of the program's choices (the aids' flags, the calibrations); the drawing scale and
// the angle are a ruler's own values, of which this keeps the lines of the file: the window
// reads them into its ruler and writes them when the ruler's value changes.
//
//   [Messhilfen]        Zeigerposition=1|0   (pointer line and readout)
//                       EchteGroesse=1|0     (true size)
//                       KantenFangen=1|0     (snapping to edges)
//                       Lupe=1|0             (loupe)
//                       (each flag's default is its row's, in Extras.cpp)
//                       Massstab=A:B         (drawing scale, "." as decimal sign; absent: 1:1)
//                       Winkel=30.0          (the ruler's angle, flat when absent)
//                       Deckkraft=75         (the body's opacity in per cent, 100 when absent)
//                       Einheit=mm           (a unit beside the four; absent: none)
//                       (Massstab, Winkel, Deckkraft and Einheit are one ruler's: a further ruler
//                       keeps them in a section of its own, see rulerSection)
//   [Kalibrierung]      <connector> <mode>=<horizontal ppi>;<vertical ppi>
//                       e.g. "DP-1 2560x1440=108.79;108.79"
//
// Whoever shows or follows one of these values listens to the change signal, which names
// the value and comes only when it really changes (by the user or by a restore).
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
    // The keys of [Messhilfen], in the order of the table in Extras.cpp, which gives each
    // its key, its kind and, for a flag, its default. A new flag is a value here and its
    // row there; the flag, its line and its signal follow from them. A text value (parsed
    // by whoever uses it) is added the same way.
    enum class Aid { PointerPosition, TrueSize, EdgeSnap, Loupe, Scale, Angle, Opacity, Unit };

    static const QString AidsSection;        // "Messhilfen"
    static const QString CalibrationSection; // "Kalibrierung"

    explicit Extras(QObject* parent = nullptr);

    // Where the values of one ruler (Massstab, Winkel, Deckkraft, Einheit) are kept: [Messhilfen]
    // for the first ruler, a section of that ruler's own for any other. Set before the first
    // restore.
    QString rulerSection() const { return m_aids.section(zv::settings::Home::Ruler); }
    void setRulerSection(const QString& section) {
        m_aids.setSection(zv::settings::Home::Ruler, section);
    }
    // The ruler moves to another section (a ruler before it was closed): its values are
    // written there in full at the next save, whether changed or not.
    void moveRulerValues(const QString& section);
    // The keys of one ruler's values, which its own section holds.
    static QStringList rulerKeys();

    // The key of a monitor's calibration: connector name, a blank, mode ("DP-1 2560x1440").
    // Characters that would break an INI line or key ("=", "[", "]", line breaks, a
    // leading ";") become "_".
    static QString calibrationKey(const zv::MonitorInfo& monitor);

    // Whether the user was told in this run that translucency needs a compositor: one
    // program's rulers tell it once among them. Never stored.
    bool toldNoCompositor() const { return m_toldNoCompositor; }
    void setToldNoCompositor() { m_toldNoCompositor = true; }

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

    // A flag's value in effect: the stored one, or the default when there is none or it is
    // damaged.
    bool flag(Aid aid) const;
    void setFlag(Aid aid, bool on);
    // A text value as stored or set, or nothing while the key is absent; its meaning (and
    // what a damaged text reads as) is up to the feature that uses it.
    std::optional<QString> text(Aid aid) const;
    void setText(Aid aid, const QString& text);
    // The key leaves the file at the next save.
    void clearText(Aid aid);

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
    bool aidsChanged() const { return m_aids.changed(); }
    bool calibrationChanged() const { return m_calibrations.changed(); }

    // Reads both sections, each key once; forgets the changes of this run. Never fails.
    void restore(TOvcIniFileStore& store);
    // Writes the keys changed since the restore. A failed write raises EIniFileError, as
    // the store does.
    void save(TOvcIniFileStore& store) const;

Q_SIGNALS:
    // The value named changed: a flag, with its value now, or a text value.
    void flagChanged(Extras::Aid aid, bool on);
    void textChanged(Extras::Aid aid);
    void calibrationsChanged();

private:
    bool m_toldNoCompositor = false;
    void tell(Aid aid);

    zv::settings::KeptLines m_aids;
    zv::settings::KeptEntries m_calibrations;
    // Parsed when first asked for, by case-folded key: a start needs the calibration of
    // one monitor only.
    mutable QHash<QString, std::optional<zv::Calibration>> m_parsed;
};
