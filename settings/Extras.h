#pragma once
#include "platform/Monitors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TOvcIniFileStore;

// The settings of our additions, in two sections of their own beside "Lineal":
//
//   [Messhilfen]        Zeigerposition=1|0   (pointer line and readout, on by default)
//                       EchteGroesse=1|0     (true size, off by default)
//   [Kalibrierung]      <connector> <mode>=<horizontal ppi>;<vertical ppi>
//                       e.g. "DP-1 2560x1440=108.79;108.79"
//
// A section is written only once the user has changed one of its values, in this run or
// an earlier one (then the section is in the file): whoever never touches these features
// keeps the file of "Lineal" alone, byte for byte.
//
// Reading never fails and never stops the start. A flag other than "0" or "1" reads as its
// default and is written back as the value in effect. A calibration that is not two
// numbers in the accepted range counts as none; its text stays in the file untouched
// unless the user calibrates or resets that monitor.
class Extras {
public:
    static const QString AidsSection;        // "Messhilfen"
    static const QString PointerPositionKey; // "Zeigerposition"
    static const QString TrueSizeKey;        // "EchteGroesse"
    static const QString CalibrationSection; // "Kalibrierung"

    static constexpr bool DefaultPointerPosition = true;
    static constexpr bool DefaultTrueSize = false;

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

    bool pointerPosition() const { return m_pointerPosition; }
    bool trueSize() const { return m_trueSize; }
    // A value that differs from the current one marks [Messhilfen] changed, so the window
    // may set the value it already has without writing the section.
    void setPointerPosition(bool on);
    void setTrueSize(bool on);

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

    // Whether the section will be written at save.
    bool aidsChanged() const { return m_aidsChanged; }
    bool calibrationChanged() const { return m_calibrationChanged; }

    // Reads both sections; a section present in the file counts as changed. Never fails.
    void restore(TOvcIniFileStore& store);
    // Writes each changed section. A failed write raises EIniFileError, as the store does.
    void save(TOvcIniFileStore& store) const;

private:
    struct Entry {
        QString key;
        QString text; // as stored: written back unchanged
        std::optional<zv::Calibration> value;
    };
    qsizetype indexOf(const QString& key) const;

    bool m_pointerPosition = DefaultPointerPosition;
    bool m_trueSize = DefaultTrueSize;
    bool m_aidsChanged = false;
    QList<Entry> m_calibrations;
    bool m_calibrationChanged = false;
    // A key was removed since the restore: the section must be written afresh.
    bool m_calibrationRemoved = false;
};
