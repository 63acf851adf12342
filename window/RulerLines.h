#pragma once
#include "ruler/RulerValues.h"
#include "settings/Extras.h"

#include <QObject>

class RulerModel;

namespace zv::window {

// The ruler's values that its aids section keeps as lines of the file: the angle, the
// drawing scale, the opacity and the extra unit. The ruler's model owns the values; the lines are
// the file's record of them, which one table (RulerLines.cpp) binds to them: what a line reads as
// (a missing line as a new ruler's value, a damaged one as that too, its text left in the file),
// and the line a value is written as once it changes.
class RulerLines : public QObject {
    Q_OBJECT
public:
    RulerLines(RulerModel& model, Extras& lines, QObject* parent);

    // The model takes what the line reads as, after the settings were read.
    void read(Extras::Aid line);
    // The user confirmed the value the model has: a damaged line is replaced even where it
    // reads as that value.
    void confirm(Extras::Aid line);

private:
    void keep(RulerValue value);

    RulerModel& m_model;
    Extras& m_lines;
};

} // namespace zv::window
