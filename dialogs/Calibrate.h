#pragma once
#include "platform/Monitors.h"

#include <QDialog>
#include <optional>

class CalibrationBar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The arithmetic of the calibration, apart from any widget.
namespace zv::calibrate {

// An ID-1 card (ISO/IEC 7810: bank and identity cards), the long side.
constexpr double BankCardMillimetres = 85.60;
// Ten centimetres of a real ruler.
constexpr double RulerMillimetres = 100.0;
// The lengths a user may type: shorter ones cannot be matched to better than a few per
// cent, longer ones fit no monitor.
constexpr double MinReferenceMillimetres = 10.0;
constexpr double MaxReferenceMillimetres = 1000.0;

// The resolution that a bar of that many pixels matched to the reference gives, brought
// into zv::MinPixelsPerInch..zv::MaxPixelsPerInch.
double pixelsPerInch(int barPixels, double referenceMm);
// The bar that the reference makes at a resolution, rounded half to even, at least 1.
int barPixels(double ppi, double referenceMm);

// The bar lengths that give resolutions in the accepted range and fit the room there is.
struct BarRange {
    int minimum = 1;
    int maximum = 0;
    // False when even the shortest such bar does not fit: the reference is too long for
    // this monitor.
    bool valid() const { return minimum <= maximum; }
};
BarRange barRange(double referenceMm, int availablePixels);

// A typed length in millimetres: a decimal number with a comma or a point, optionally
// followed by "mm", within MinReferenceMillimetres..MaxReferenceMillimetres.
std::optional<double> parseMillimetres(const QString& text);

// German number text with two decimals: "108,79".
QString formatPixelsPerInch(double ppi);
// A length in millimetres in German, with at most two decimals: "85,6", "597".
QString formatMillimetres(double mm);

} // namespace zv::calibrate

// What the dialog is given: the monitor, the axis to calibrate and the monitor's true
// resolution along it now (from which the bar starts).
struct CalibrateInput {
    zv::MonitorInfo monitor;
    zv::Axis axis = zv::Axis::Horizontal;
    zv::TrueResolution current;
};

// How the dialog ended.
struct CalibrateResult {
    enum class Action {
        Cancelled, // nothing changes
        Accepted,  // store pixelsPerInch as the monitor's resolution along the axis
        Reset,     // remove the monitor's calibration
    };
    Action action = Action::Cancelled;
    double pixelsPerInch = 0; // Accepted only

    bool operator==(const CalibrateResult&) const = default;
};

// The calibration dialog: the user matches a bar to a bank card, 10 cm of a ruler or a
// length of their own held against the glass, and reads the resolution that gives. Modal,
// run through zv::execDialog; it writes no settings: its caller acts on result().
class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // Pixels along the monitor's axis kept free for the dialog's frame and margins.
    static constexpr int ReservedPixels = 120;
    // The bar never has less room than this, whatever the monitor claims.
    static constexpr int MinimumExtent = 200;
    // The bar length the dialog has room for at first, which keeps it narrower than 800
    // pixels; a longer bar widens it.
    static constexpr int BarRoom = 640;

    explicit CalibrationDialog(const CalibrateInput& input, QWidget* parent = nullptr);

    CalibrateResult result() const { return m_result; }

    // The reference length in millimetres now chosen; nothing while a typed length is not
    // valid.
    std::optional<double> referenceMillimetres() const;
    // The resolution the bar gives now (nothing while the reference is not valid).
    std::optional<double> pixelsPerInch() const;

    // Controls.
    QLabel* LabelMonitor;
    QLabel* LabelCurrent;
    QGroupBox* GroupReference;
    QRadioButton* rbCard;
    QRadioButton* rbRuler;
    QRadioButton* rbOwn;
    QLineEdit* EditLength;
    QLabel* LabelMm;
    QLabel* LabelHint;
    CalibrationBar* Bar;
    QLabel* LabelResult;
    QPushButton* btnOK;
    QPushButton* btnReset;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool horizontal() const;
    void createControls();
    void layOut();
    void connectControls();
    // Moves the dialog inside the input's monitor, centred on it or as little as it takes.
    void keepOnMonitor(bool centre);

    // A new reference: the bar takes its length at the resolution shown so far.
    void referenceChanged();
    // The user moved the bar: its resolution is the one to carry over.
    void barMoved();
    void showResult();
    void okClick();
    void resetClick();

    CalibrateInput m_input;
    // The resolution from the user's last move of the bar (at first the monitor's current
    // one), carried over to a new reference.
    double m_ppi;
    CalibrateResult m_result;
};
