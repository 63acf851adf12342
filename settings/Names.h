#pragma once
#include <QLatin1String>
#include <QString>

// The names under which the ruler keeps its settings, declared once for everyone who
// reads or writes them.
namespace zv::settings {

// The settings file.
inline constexpr QLatin1String FileName("zvruler.ini");
// The section of the first ruler window's own settings, shared by both its state components.
inline constexpr QLatin1String Section("Lineal");
// The section of the measuring aids' settings. The first ruler keeps its angle and scale
// there too (and its opacity); a further ruler, whose own section is "Lineal 2", keeps them
// in "Messhilfen 2".
inline constexpr QLatin1String AidsSection("Messhilfen");

inline QString aidsSectionOf(const QString& rulerSection) {
    if (!rulerSection.startsWith(Section)) return rulerSection + QLatin1Char(' ') + AidsSection;
    return AidsSection + rulerSection.mid(Section.size());
}

} // namespace zv::settings
