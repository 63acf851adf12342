#pragma once

// The first text a program draws waits for fontconfig to read its configuration and its
// caches, some milliseconds of work that needs no display. Started before the application
// object connects to the X server, it is done by the time the first ruler paints its scale.
namespace zv::fonts {

// Reads fontconfig's configuration on a thread of its own and leaves it in place for Qt.
// Asks nothing of the display and may be called before any Qt object exists; a later call
// does nothing.
void prepareInBackground();

} // namespace zv::fonts
