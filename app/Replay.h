#pragma once
#include <QString>

class Tones;

// Replays a shift's scans without a window: each line is typed into whichever scan field is enabled and Enter is
// pressed ("F2" and "F3" press those keys; F3, like the end of the input, ends the replay; lines starting with "#"
// are the journal's comments and are skipped). Every banner shown prints one line on standard output. Lines are read
// as the event loop runs, so SIGINT and SIGTERM end a replay waiting on an open standard input. An order the journal
// left in the middle is resumed first when `retomar`, otherwise the question is answered by the message boxes in
// use. The replay keeps a journal of its own (Conferencia/<estação>-replay-<data>.txt; none without `comDiario`):
// it never writes into a station's journal nor resumes a station's order. A regular file is read as it was at the
// start. Needs the application object; returns the exit code.
int executarReplay(const QString& arquivo, Tones& tons, bool retomar, bool comDiario);
