#pragma once

// The calls this process has made to the Firebird client, by kind, since it started. On a server each of them but
// `close` and `blobClose` waits for the server's answer (the client sends those along with the next request), so a
// benchmark reads them around one operation to see where its round trips go. One counter per process: statements run
// one at a time (each on a thread of its own, AnswerWait).
struct FbCallCounts
{
    long statements = 0;   // statements run
    long start = 0, prepare = 0, execute = 0, open = 0, fetch = 0, close = 0, commit = 0, rollback = 0;
    // BLOB columns, read (a label) or written: opening or creating one, each segment, closing it.
    long blobOpen = 0, blobSegment = 0, blobClose = 0;
};

FbCallCounts& fbCallCounts();
