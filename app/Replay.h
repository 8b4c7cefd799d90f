#pragma once
#include <QString>

class Tones;

// Replays a shift's scans without a window: each line is typed into whichever scan field is enabled and Enter is
// pressed ("F2" and "F3" press those keys; lines starting with "#" are the journal's comments and are skipped).
// Every banner shown prints one line on standard output. An order the journal left in the middle is resumed first
// when `retomar`, otherwise the question is answered by the message boxes in use. Returns the exit code.
int executarReplay(const QString& arquivo, Tones& tons, bool retomar);
