#include "platform/FontSetup.h"

#include <fontconfig/fontconfig.h>
#include <thread>

namespace zv::fonts {

void prepareInBackground() {
    static bool started = false;
    if (started) return;
    started = true;
    // fontconfig keeps one configuration per process and sets it in place atomically: should
    // Qt ask before this thread is done, it reads one of its own, the first one read stays
    // and the other is dropped, so at worst the work is done twice, never waited for. The
    // thread holds nothing of Qt's, so the process may end while it runs.
    std::thread([] { FcInit(); }).detach();
}

} // namespace zv::fonts
