#pragma once
#include "ruler/RulerTypes.h"

#include <QString>
#include <optional>

// The units beside the four as the settings file names them. Pure: no widget.
namespace zv::extraunits {

// The unit a text of the file names: "mm", "pt", "%", "rem", blanks around it allowed. Anything
// else names none this program knows and gives nothing; "" and none are not units either.
std::optional<RulerTypes::TExtraUnit> parseStored(const QString& text);
// The text the file keeps for a unit; a null text for exNone, which the file keeps by
// having no line.
QString storedText(RulerTypes::TExtraUnit unit);

} // namespace zv::extraunits
