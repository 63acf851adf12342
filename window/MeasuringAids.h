#pragma once
#include "window/Commands.h"

#include <QKeyCombination>
#include <QObject>

class DrawingScale;
class Extras;
class OpacityAid;
namespace zv::window {
class RulerLines;
}
class ScaleAid;
class ScreenAids;
class SpacingAid;
class TForm;
class TOvcIniFileStore;
class TrueSize;
class Turning;
class TzvXYRul;

// The ruler window's measuring aids: what the "Messhilfen" commands and the length keys do,
// and the [Messhilfen] and [Kalibrierung] settings; true size is left to a TrueSize, the
// drawing scale to a ScaleAid. Built from the form it resizes, the ruler it reads and the
// commands whose marks show the aids. The Extras it holds own the program's choices (the
// aids' flags, the calibrations); the check marks and the ruler follow their signals. The
// angle and the drawing scale are the ruler's: the Extras keep their lines of the file,
// which are read into the ruler and follow its changes.
class MeasuringAids : public QObject {
    Q_OBJECT
public:
    // aidsSection is where this ruler's angle, scale and opacity are kept (see
    // Extras::rulerSection). choices are the program's, shared by all its rulers, read and
    // written by their owner; without them the ruler keeps choices of its own.
    MeasuringAids(TForm& form, TzvXYRul& ruler, Commands& commands, const QString& aidsSection,
                  QObject* parent, Extras* choices = nullptr);
    ~MeasuringAids() override;

    // Reads [Messhilfen] and [Kalibrierung] while the store has the file open for the
    // window's other settings, and lays the ruler under the stored drawing scale; apply
    // turns it to the stored angle and lets true size take effect once the window has its
    // place. A damaged or absent angle lies flat, a damaged or absent scale is 1:1; either
    // stays in the file as it is until the user changes that value.
    void read(TOvcIniFileStore& store);
    void apply();
    // The user chose the ruler's unit: a line of the file that names no unit gives way.
    void unitChosen();
    // The window took values of its own or another's: true size looks at the monitor the
    // ruler is on now.
    void followPlace();
    // Writes the sections the user has changed; raises EIniFileError as the store does.
    void save(TOvcIniFileStore& store);
    // Whether save writes the program's choices too (for the one ruler that writes them),
    // before the ruler's own values, as a single ruler's file has them.
    void setSavesChoices(bool on) { m_savesChoices = on; }
    // The ruler's values go to another section, in full at the next save.
    void moveTo(const QString& aidsSection);

    // What the aids' commands do (the "Messhilfen" rows, the opacity's and the length keys);
    // nothing for any other command.
    Commands::Handler handlerOf(Cmd id);

    // The scale's true size, which follows the ruler from monitor to monitor.
    TrueSize* trueSize() const { return m_trueSize; }
    // The ruler's angle.
    Turning* turning() const { return m_turning; }
    // Edge snapping and the loupe, which read the screen beside the ruler.
    ScreenAids* screenAids() const { return m_screenAids; }
    // The drawing scale.
    ScaleAid* scaleAid() const { return m_scaleAid; }
    // The spacing mode over the whole desktop.
    SpacingAid* spacing() const { return m_spacing; }
    // The body's opacity.
    OpacityAid* opacity() const { return m_opacity; }

private:
    // Makes the ruler longer (positive) or shorter along its axis, within the minimum length
    // and the desktop's extent; false when it could not change.
    bool changeLength(int delta);
    // The longest the ruler may be along its axis: the desktop's extent.
    int maximumLength() const;
    // The length dialog; OK gives the ruler the length chosen.
    void chooseLength();
    // A length key: `step` pixels along the ruler's axis, when the key lies along it.
    void lengthKey(QKeyCombination key, int step);
    void togglePointerPosition();
    void toggleTrueSize();
    void calibrate();
    // The reading at the pointer into the clipboard.
    void copyReadout();
    // The colour at the loupe's centre into the clipboard.
    void copyColour();

    TForm& m_form;
    TzvXYRul& m_ruler;
    // The lines of the ruler's own values (angle, scale, opacity), and the choices it
    // follows.
    Extras* m_extras;
    zv::window::RulerLines* m_lines = nullptr;
    Extras* m_choices;
    bool m_savesChoices = true;
    TrueSize* m_trueSize = nullptr;
    Turning* m_turning = nullptr;
    ScreenAids* m_screenAids = nullptr;
    ScaleAid* m_scaleAid = nullptr;
    SpacingAid* m_spacing = nullptr;
    OpacityAid* m_opacity = nullptr;
};
