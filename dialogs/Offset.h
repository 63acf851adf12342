#pragma once
#include <QWidget>

class FlatSpinner;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class TzvXYRul;

// The offset dialog: the user types a whole number and presses a unit button, and the
// ruler's zero point moves by that many tenths of a millimetre, 128ths of an inch, pixels
// or pica points. Not modal; hidden rather than destroyed when closed. It keeps no value of
// its own: the number lives in Edit1 until a unit button writes it to the ruler.
class TFormOffset : public QWidget {
    Q_OBJECT

public:
    // Client size, fixed.
    static constexpr int ClientWidth = 179;
    static constexpr int ClientHeight = 97;

    // The dialog is handed the ruler, never the window that holds it.
    explicit TFormOffset(TzvXYRul* ruler, QWidget* parent = nullptr);

    TzvXYRul* Ruler() const { return m_ruler; }

    // Outer position (frame included), with immediate effect.
    int Left() const { return x(); }
    int Top() const { return y(); }
    void setLeft(int v) { move(v, Top()); }
    void setTop(int v) { move(Left(), v); }

    // What the ruler window's Offset and Transparenz commands do: place the dialog's outer
    // top-left corner (Top first, then Left), process pending events, then show it without
    // blocking anything and bring it to the front, also when it was showing already.
    void showAt(int left, int top);

    // Runs once, from the constructor: Edit1 takes the ruler's offset. Edit1 is never
    // refreshed afterwards.
    void FormCreate(QObject* sender);
    // Click of the unit buttons: applies Edit1's number and the sender's unit to the ruler
    // and hides the dialog. A text that is not a whole number raises EConvertError before
    // anything is written.
    void btnClick(QObject* sender);

    // Components, in declared order.
    QLineEdit* Edit1;
    QPushButton* btnMM;
    QPushButton* btnInch;
    QPushButton* btnPixel;
    QPushButton* btnPica;
    FlatSpinner* OvcFlatSpinner1;
    FlatSpinner* OvcFlatSpinner2;
    QLineEdit* Edit2;
    QLabel* Label1;
    QPushButton* btnTranparenz;
    QLabel* Label2;

private:
    QPushButton* makeButton(const char* name, const QString& text, const QString& hint,
                            const QRect& geometry);

    TzvXYRul* m_ruler;
    // The system's close key, bound here so it works without a window manager too.
    QShortcut* m_closeKey;
};
