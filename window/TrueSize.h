#pragma once
#include "platform/Monitors.h"

#include <QObject>
#include <QSet>
#include <QString>

class Extras;
class QScreen;
class TForm;
class TzvXYRul;

// The ruler's scale at the true resolution of the monitor it is on: with true size on, the
// resolution of the monitor holding the window's top-left corner (else the primary's) along
// the ruler's axis, from its calibration or its reported size; with it off the logical
// resolution. Follows every move, resize and turn of the window and every change of the
// monitor layout. Reads and changes the calibrations and the on/off state in the Extras it
// is given. Built from the form it follows and the ruler whose scale it sets.
class TrueSize : public QObject {
    Q_OBJECT
public:
    TrueSize(TForm& form, TzvXYRul& ruler, Extras& extras, QObject* parent);

    // Switches true size on or off. Switched on for a monitor without a usable size for the
    // first time in this run, it says so and offers the calibration.
    void setOn(bool on);
    // Calibrates the ruler's monitor along the ruler's axis; OK stores the calibration,
    // "Zurücksetzen" removes it, Cancel changes nothing.
    void calibrate();

    // The monitor of the window's top-left corner (else the primary) and the ruler's axis.
    zv::MonitorInfo monitor() const;
    zv::Axis axis() const;
    // The resolution the scale takes now.
    double wantedResolution() const;
    // Gives the ruler that resolution; it repaints only if it changed.
    void followMonitor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchScreen(QScreen* screen);
    void followMonitorLater();
    void offerCalibration(const zv::MonitorInfo& monitor);

    TForm& m_form;
    TzvXYRul& m_ruler;
    Extras& m_extras;
    bool m_followPending = false;
    bool m_screenWatched = false;
    // The monitors for which the lack of a usable size has been told this run.
    QSet<QString> m_told;
};
