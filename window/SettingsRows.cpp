/*
 * Ties the stored keys of a ruler window to the getters and setters of the objects that hold the
 * values. The window's table takes in the ruler's own table between the orientation and the
 * remaining window settings. The order of the rows matters, and the objects have to outlive the
 * tables, which reach them through pointers.
 */
#include "window/SettingsRows.h"

#include "window/Lineal.h"

namespace zv::window {

using namespace zv::settings;

Table rulerRows(TzvXYRul& ruler) {
    // The font row's lambda copies this pointer and asks the ruler for its font whenever it is
    // called, not once here.
    TzvXYRul* r = &ruler;
    return {
        wholeRow(QStringLiteral("zvXYRul1.Color"), r, &TzvXYRul::Color, &TzvXYRul::setColor),
        fontRow(QStringLiteral("zvXYRul1.Font"), [r] { return r->Font(); }),
        wholeRow(QStringLiteral("zvXYRul1.Offset"), r, &TzvXYRul::Offset, &TzvXYRul::setOffset),
        choiceRow(QStringLiteral("zvXYRul1.OffsetUnit"), r, &TzvXYRul::OffsetUnit,
                  &TzvXYRul::setOffsetUnit),
        // Both edges are stored and read in this order, the vertical one last: a file that
        // names both decides by the latter.
        choiceRow(QStringLiteral("zvXYRul1.PositionH"), r, &TzvXYRul::PositionH,
                  &TzvXYRul::setPositionH),
        choiceRow(QStringLiteral("zvXYRul1.PositionV"), r, &TzvXYRul::PositionV,
                  &TzvXYRul::setPositionV),
        wholeRow(QStringLiteral("zvXYRul1.Width"), r, &TzvXYRul::Width, &TzvXYRul::setWidth),
        wholeRow(QStringLiteral("zvXYRul1.Height"), r, &TzvXYRul::Height, &TzvXYRul::setHeight),
        choiceRow(QStringLiteral("zvXYRul1.Units"), r, &TzvXYRul::Units, &TzvXYRul::setUnits),
    };
}

Table linealRows(TFormLineal& w) {
    // The orientation comes before the ruler's edges, width and height, so on reading their stored
    // values are set after it and have the last word.
    Table rows{flagRow(QStringLiteral("Vertikal.Checked"), &w, &TFormLineal::vertical,
                       &TFormLineal::setVertical)};
    // Dereferenced here, so the window must have made its ruler before it asks for the table.
    rows += rulerRows(*w.zvXYRul1);
    rows += flagRow(QStringLiteral("ActionVordergrund.Checked"), &w, &TFormLineal::stayOnTop,
                    &TFormLineal::setStayOnTop);
    rows += linesRow(QStringLiteral("ColorDialog1.CustomColors"), w.ColorDialog1,
                     &TColorDialog::CustomColors, &TColorDialog::setCustomColors);
    return rows;
}

} // namespace zv::window
