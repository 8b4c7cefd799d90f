#pragma once

// The calls this process has made to force file data to the disk (fdatasync and fsync: the journal's flushes, its
// folder's after it created a file), since it started.
long sincronizacoesDoProcesso();
