/*
 * Keeps at most one hook in an atomic pointer; beforeCommitSeam calls it only when one is
 * installed.
 */
#include "platform/db/CommitSeam.h"

#include <atomic>

namespace {

std::atomic<CommitSeam> g_seam{nullptr};

} // namespace

void installCommitSeam(CommitSeam seam)
{
    g_seam.store(seam, std::memory_order_relaxed);
}

void beforeCommitSeam()
{
    if (const CommitSeam seam = g_seam.load(std::memory_order_relaxed))
        seam();
}
