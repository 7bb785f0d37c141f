// The seven games as the program offers them: fills the shell's game table (shell/GameTable.h)
// with each game's entry (its window and start, its family and its screen), the families' ball
// templates and the figure prototypes. The program calls it before ShellMain.
#pragma once

void FillGameTable();
