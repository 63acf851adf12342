#pragma once
#include "ruler/RulerState.h"
#include "ruler/Scale.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The arithmetic of the scale dialog, apart from any widget.
namespace zv::scaledialog {

// The scales offered in the list, in their stored form.
QStringList commonScales();

// The list's entry for a desktop scaled by `ratio` (the device pixel ratio): its text,
// "Desktop-Skalierung 200 %", and as its scale the zoom ratio:1, so that a pixel ruler
// reads the desktop's logical pixels. Nothing at a ratio of 1 or one that is no number.
struct DesktopEntry {
    QString text;
    QString zoom; // what the scale field shows for it: "200 %"
    DrawingScale scale;
};
std::optional<DesktopEntry> desktopEntry(double ratio);

// The scale that makes a distance of `markPixels` on the screen read as the length typed
// (a decimal with a comma or a point and its unit: mm, cm, m, km, Inch, ft or pix; "in"
// and "px" too; any case), at the resolution in pixels per inch. The factor is rounded to
// four significant digits, as the marks stand no closer than a pixel: 1:99,99, 2,5:1.
// Either the scale or a message that says what is wrong.
ScaleEntry scaleFromMarks(const QString& typed, qint64 markPixels, double resolution);

} // namespace zv::scaledialog

// What the dialog is given.
struct ScaleInput {
    DrawingScale current;
    // The distance between the newest mark and the one pinned before it, in pixels along the
    // scale; nothing with fewer than two marks.
    std::optional<qint64> markPixels;
    RulerTypes::TUnits units = RulerState::kUnits; // the ruler's, to show that distance in
    double resolution = 96;                        // the ruler's, in pixels per inch
    double devicePixelRatio = 1;                   // of the screen the ruler is on
};

// The dialog "Massstab": a scale from a list of common ones, typed as A:B or as a zoom, or
// worked out from the distance between two marks and its length in the drawing. Modal; it
// knows no window and writes no settings: its caller acts on result().
class ScaleDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScaleDialog(const ScaleInput& input, QWidget* parent = nullptr);

    // Runs the dialog modally (through zv::execDialog) and returns the scale chosen, or
    // nothing when it was cancelled.
    static std::optional<DrawingScale> Execute(const ScaleInput& input, QWidget* parent = nullptr);

    // The scale accepted with OK; nothing before that or after "Abbrechen".
    std::optional<DrawingScale> result() const { return m_result; }

    // Controls.
    QListWidget* ListScales;
    QLineEdit* EditScale;
    QLabel* LabelMarks;
    QLineEdit* EditMarks;
    QLabel* LabelMessage;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    // The construction in its three steps: the controls with their texts, their places,
    // their signals.
    void createControls();
    void layOut();
    void connectControls();
    void listChosen();
    void scaleEdited();
    void marksEdited();
    void okClick();
    // Marks the list's entry of that scale as current, or none.
    void selectInList(const std::optional<DrawingScale>& scale);
    void showMessage(const QString& text);

    ScaleInput m_input;
    // The captions of the list and the scale's field, and the line that explains A:B.
    QLabel* m_labelList = nullptr;
    QLabel* m_labelScale = nullptr;
    QLabel* m_labelMeaning = nullptr;
    // The user last worked on the marks' length rather than the scale itself: OK takes the
    // scale from that length.
    bool m_fromMarks = false;
    std::optional<DrawingScale> m_result;
};
