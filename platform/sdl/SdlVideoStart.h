// Which of SDL's video drivers the program's windows go through.
#pragma once

namespace plat {

// Starts SDL's video and events on the driver that SDL_VIDEODRIVER asks for (SDL's own choice
// without it), and sets how windows are presented there. A driver other than x11 that cannot show
// the program's windows (no window surface), or that does not start at all, is said in one line,
// and the video goes on through X11 where an X display is set; false without a word where no
// driver was asked for, or x11, and none started; false when the one asked for did not start or
// shows no windows and there is no X display (said, for InitFailureSaid). Window thread.
bool StartSdlVideo();

} // namespace plat
