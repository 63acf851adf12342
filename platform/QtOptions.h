#pragma once

// The options that Qt takes from the command line (QGuiApplication, QApplication and the X11
// platform), as Qt reads them: with one dash or two, most followed by a value.
namespace zv::qtoptions {

struct Option {
    const char* name; // without the dashes; empty for one given as -name=value
    bool takesValue;
};

// The Qt option that `arg` is, or nullptr for any other argument.
const Option* find(const char* arg);

// Whether `arg` is the Qt option of that name (without the dashes).
bool is(const char* arg, const char* name);

} // namespace zv::qtoptions
