#pragma once
#include "settings/SectionTable.h"

class TFormLineal;
class TzvXYRul;

// The keys of a ruler window's section bound to the values that own them. The key names
// are the names the window's parts had when the file was first written; they stay the
// file's names whatever holds the values now.
namespace zv::window {

// The ruler control's keys: colour, font, offset and its unit, the two edges, the size and
// the unit, in the file's order.
zv::settings::Table rulerRows(TzvXYRul& ruler);

// Every key of the window's section, in the file's order: the orientation mark, the ruler's
// keys, stay on top, and the colour dialog's custom colours (in a section of their own).
zv::settings::Table linealRows(TFormLineal& window);

} // namespace zv::window
