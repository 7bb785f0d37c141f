// The program entry after the platform layer is up: settings, intro, shared tables, the screen
// loop and the end of the run. Returns the exit code: 0 normal end, 1 a clip or a screen's start
// failed, 2 a window could not be created. The games come from gGameTable, filled by the caller.
#pragma once

int ShellMain();
