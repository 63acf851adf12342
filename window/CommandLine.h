#pragma once
#include <QString>

#include <cstdio>
#include <optional>

// The two questions a shell may ask the program: --version and --help (or -h). They are
// answered before the application object exists, so they need no display and open no
// window. Every other argument is left alone, for Qt's own options (-platform, -display)
// and because the ruler has none of its own.
namespace zv::commandline {

// "zvruler 1.05"
QString versionText();
// A short German usage text: what the program is, the mouse and the keys, and where this
// run keeps its settings file (settingsFile).
QString helpText(const QString& settingsFile);

// Writes the answer to `out` when an argument asks for one and returns the exit status:
// 0, or 1 when the answer could not be written. Returns nothing when the program is to
// start as usual.
std::optional<int> answer(int argc, const char* const* argv, std::FILE* out = stdout);

} // namespace zv::commandline
