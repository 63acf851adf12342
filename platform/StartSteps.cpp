/*
 * Appends timed lines to a file opened on the first mark and closed by finish(), with one
 * descriptor carrying the state between calls.
 */
#include "platform/StartSteps.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace zv::startsteps {

namespace {
// -2: not looked at yet; -1: not wanted, or already finished.
int g_fd = -2;

int file() {
    if (g_fd == -2) {
        const char* path = std::getenv("ZV_START_STEPS");
        g_fd = path && *path ? ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
    }
    return g_fd;
}
} // namespace

void mark(const char* step) {
    const int fd = file();
    if (fd < 0) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[128];
    // Seconds and nanoseconds become milliseconds: 12 s and 500000000 ns print as 12500.000.
    const int n = std::snprintf(line, sizeof line, "%s %.3f\n", step,
                                double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
    if (n > 0) [[maybe_unused]]
        const ssize_t written = ::write(fd, line, size_t(n));
}

// The descriptor ends at -1, not -2, so a later mark() returns early instead of opening the file
// again.
void finish(const char* step) {
    mark(step);
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
}

} // namespace zv::startsteps
