#pragma once
#include "ruler/Scale.h"

#include <QObject>

class QWidget;
class TzvXYRul;

// The "Massstab …" command: the drawing scale under which the ruler reads, which is the
// ruler's.
class ScaleAid : public QObject {
    Q_OBJECT
public:
    // `window` is the dialog's parent and tells the screen the ruler is on.
    ScaleAid(QWidget& window, TzvXYRul& ruler, QObject* parent);

    // Opens the scale dialog; OK lays the ruler under the scale chosen.
    void choose();

Q_SIGNALS:
    // The user confirmed this scale, be it the one in effect or another; the ruler has it.
    void confirmed(const DrawingScale& scale);

private:
    QWidget& m_window;
    TzvXYRul& m_ruler;
};
