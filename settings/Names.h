#pragma once
#include <QLatin1String>

// The names under which the ruler keeps its settings, declared once for everyone who
// reads or writes them.
namespace zv::settings {

// The settings file.
inline constexpr QLatin1String FileName("zvruler.ini");
// The section of the first ruler window's own settings, shared by both its state components.
inline constexpr QLatin1String Section("Lineal");

} // namespace zv::settings
