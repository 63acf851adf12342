#pragma once
#include <QObject>
#include <optional>

class DrawingScale;
class Extras;
class QString;
class QWidget;
class TzvXYRul;

// The ruler window's drawing scale: the "Massstab …" command and the ruler's readout under
// the scale kept in the Extras' [Messhilfen] Massstab. The Extras own the value; the ruler
// follows their change.
class ScaleAid : public QObject {
    Q_OBJECT
public:
    // `window` is the dialog's parent and tells the screen the ruler is on.
    ScaleAid(QWidget& window, TzvXYRul& ruler, Extras& extras, QObject* parent);

    // The scale a stored text stands for: absent or damaged, 1:1.
    static DrawingScale scaleOf(const std::optional<QString>& stored);

    // Opens the scale dialog; OK with a scale other than the one in effect stores it.
    void choose();

private:
    void follow();

    QWidget& m_window;
    TzvXYRul& m_ruler;
    Extras& m_extras;
};
