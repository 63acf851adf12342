#pragma once

// Where the time of a start goes, step by step, for bench/startup: with ZV_START_STEPS
// naming a file, each step appends a line "name milliseconds" to it, on the monotonic clock
// that the benchmark's launcher reads too. Without the variable a step costs one test of a
// flag. Nothing is written after the first paint, so a running program never touches it.
namespace zv::startsteps {

void mark(const char* step);
// The last step of a start: marks it and closes the file.
void finish(const char* step);

} // namespace zv::startsteps
