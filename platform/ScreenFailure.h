#pragma once

namespace zv {

// Why the screen could not be read. The platform layer reports the reason; what the user is
// told about it is the window's to say.
enum class ScreenFailure {
    NoDisplay, // no X server to ask, or it keeps its pixels in a form we do not read
    Missing,   // no screenshot portal on the session bus
    Refused,   // the portal (or the user) said no
    NoPicture, // the portal answered without a picture we could read
    NoAnswer,  // the portal did not answer in time
    Foreign,   // the portal named a file that is not plainly the screenshot it just took
};

} // namespace zv
