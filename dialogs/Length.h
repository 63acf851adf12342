#pragma once
#include "ruler/Length.h"
#include "ruler/RulerTypes.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog "Länge": the ruler's length, typed in the ruler's unit. Handed the current
// length in pixels, the unit, the scale's resolution and the lengths allowed, it gives back
// the chosen length in pixels; it knows no window and changes nothing itself. A bad entry is
// answered in the dialog, which stays open.
class LengthDialog : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        int pixels = 0;
        zv::length::Unit units = RulerTypes::unCM;
        double resolution = 96.0; // pixels per inch
        int minimum = 0;
        int maximum = 0;
    };
    explicit LengthDialog(const Setup& setup, QWidget* parent = nullptr);

    // Runs the dialog through the program's dialog runner; nothing when it was cancelled.
    static std::optional<int> Execute(const Setup& setup, QWidget* parent = nullptr);

    // The length in pixels chosen with OK; nothing before that.
    std::optional<int> chosen() const { return m_chosen; }

    QLabel* LabelLength;
    QLineEdit* EditLength;
    QLabel* LabelUnit;
    QLabel* LabelCurrent;
    QLabel* LabelError;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void okClick();

    Setup m_setup;
    std::optional<int> m_chosen;
};
