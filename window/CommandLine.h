#pragma once
#include <QString>

#include <cstdio>
#include <optional>

// The two questions a shell may ask the program: --version and --help (or -h), and the
// complaint about an argument that neither the program nor Qt knows. They are answered
// before the application object exists, so they need no display and open no window. Qt's
// own options (-platform, -display, -style, ...) are let through to it.
namespace zv::commandline {

// "zvruler 1.05"
QString versionText();
// A short German usage text: what the program is, the mouse and the keys, and where this
// run keeps its settings file (settingsFile).
QString helpText(const QString& settingsFile);

// The exit status of a command line the program does not understand.
constexpr int UsageError = 2;

// Writes the answer to `out` when an argument asks for one and returns the exit status:
// 0, or 1 when the answer could not be written. An unknown option, a Qt option without its
// value or a stray word gets one line on `err` and UsageError. Returns nothing when the
// program is to start as usual.
std::optional<int> answer(int argc, const char* const* argv, std::FILE* out = stdout,
                          std::FILE* err = stderr);

} // namespace zv::commandline
