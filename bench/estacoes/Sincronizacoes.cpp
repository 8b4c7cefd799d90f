// Counted where they happen: this program defines fdatasync and fsync itself, so the journal code linked into it calls
// these, which count and pass the call on to the kernel. The journal code is not changed for the benchmark.
#include "Sincronizacoes.h"

#include <atomic>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<long> g_sincronizacoes{0};

} // namespace

long sincronizacoesDoProcesso() { return g_sincronizacoes.load(); }

extern "C" int fdatasync(int fd)
{
    ++g_sincronizacoes;
    return int(::syscall(SYS_fdatasync, fd));
}

extern "C" int fsync(int fd)
{
    ++g_sincronizacoes;
    return int(::syscall(SYS_fsync, fd));
}
