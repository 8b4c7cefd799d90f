/*
 * One process-wide flag, raised by the signal handler and read by long work. It uses relaxed order
 * because it orders no other memory.
 */
#include "platform/runtime/Encerramento.h"

#include <atomic>

namespace {

std::atomic<bool> g_solicitado{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler stores the flag");

} // namespace

void solicitarEncerramento() noexcept { g_solicitado.store(true, std::memory_order_relaxed); }

bool encerramentoSolicitado() noexcept { return g_solicitado.load(std::memory_order_relaxed); }

void limparEncerramento() noexcept { g_solicitado.store(false, std::memory_order_relaxed); }
