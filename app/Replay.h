#pragma once
#include <QString>

class Tones;

// Replays a shift's scans without a window: each line is typed into whichever scan field is enabled and Enter is
// pressed ("F2" and "F3" press those keys). Every banner shown prints one line on standard output. Returns the
// exit code.
int executarReplay(const QString& arquivo, Tones& tons);
