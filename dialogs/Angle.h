#pragma once
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog "Winkel": the angle at which the ruler lies, typed in degrees with one
// decimal. Handed the current angle, it gives back the chosen one; it knows no window and
// changes nothing itself. A bad entry is answered in the dialog, which stays open.
class AngleDialog : public QDialog {
    Q_OBJECT
public:
    // Angles in tenths of a degree, as zv::turn keeps them.
    explicit AngleDialog(int tenths, QWidget* parent = nullptr);

    // Runs the dialog through the program's dialog runner; nothing when it was cancelled.
    static std::optional<int> Execute(int tenths, QWidget* parent = nullptr);

    // The angle chosen with OK; nothing before that.
    std::optional<int> chosen() const { return m_chosen; }

    QLabel* LabelAngle;
    QLineEdit* EditAngle;
    QPushButton* btnZero;
    QLabel* LabelError;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void okClick();
    void zeroClick();

    std::optional<int> m_chosen;
};
