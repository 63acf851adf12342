#pragma once
#include "XDriver.h"

#include <QFile>
#include <QString>
#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

namespace e2e {

// The kernel's reports (inotify) of what happens to the files of one folder, so that a test
// can act at the moment a process reaches a step that touches them.
class FolderWatch {
public:
    FolderWatch(const QString& folder, uint32_t events)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0 &&
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), events) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FolderWatch() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Waits for an event on a file whose name satisfies the predicate.
    bool waitFor(const std::function<bool(const QString&)>& name, int timeoutMs = 10000) {
        bool seen = false;
        e2e::waitFor(
            [&] {
                seen = take(name) > 0 || seen;
                return seen;
            },
            timeoutMs);
        return seen;
    }
    // How many events on files whose names satisfy the predicate came since the last look.
    int take(const std::function<bool(const QString&)>& name) {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) return count;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len > 0 && name(QFile::decodeName(e->name))) ++count;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int m_fd;
};

} // namespace e2e
