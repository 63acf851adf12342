#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Which sections of the settings file hold rulers, and how they are numbered when the
// program ends. The first ruler is "Lineal", the further ones "Lineal 2", "Lineal 3", … in
// the order in which they are open; a number missing from that row ends it.
namespace zv::settings {

// As many rulers as one program keeps open, and reads back at start.
inline constexpr int kMaxRulers = 16;

// The section of the ruler at that place in the row (0 is "Lineal").
QString rulerSectionAt(int index);

// The rulers' sections in the file, in order: "Lineal" always (a first start has a ruler
// too), then "Lineal 2" and on while the file has each, at most kMaxRulers. A section that
// is there but damaged still holds a ruler: that ruler reads the defaults it cannot read.
QStringList storedRulerSections(const std::function<bool(const QString&)>& holds);

// What the end of the program does with the rulers' sections.
struct SectionPlan {
    // The section each open ruler is saved in, in the order of `open`.
    QStringList targets;
    // Sections to clear before the rulers save: those of rulers closed since the start, those
    // left behind by a ruler that moved up, and those a moving ruler writes anew.
    QStringList erase;
};
// `open` holds the section each open ruler has now, in order; `used` every ruler section
// read or written in this run. A ruler that keeps its section keeps its lines where they
// are. `untouched` tells the sections of the file that this run neither read nor wrote (behind
// a gap, past the sixteenth): the numbering passes over them and leaves them as they are.
SectionPlan planSections(const QStringList& open, const QStringList& used,
                         const std::function<bool(const QString&)>& untouched = {});

} // namespace zv::settings
