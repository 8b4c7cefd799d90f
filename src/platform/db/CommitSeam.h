#pragma once

// A test seam: a function the crash tests have the station run inside a completion's transaction (several
// statements, Query::execAll) just before its commit, e.g. to stop the process there. None is installed in the
// station's ordinary run, and then nothing happens.
using CommitSeam = void (*)();
void installCommitSeam(CommitSeam seam);
void beforeCommitSeam();
