#include "platform/db/AnswerWait.h"

#include "platform/db/FbClient.h"
#include "platform/runtime/AvisoEntreThreads.h"
#include "platform/runtime/Encerramento.h"

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace Firebird;
using Clock = std::chrono::steady_clock;

namespace {

std::function<void()>& painter()
{
    static std::function<void()> p;
    return p;
}

constexpr auto kTick = std::chrono::milliseconds(50);
// A call that answers within this is never interrupted by the painter: the usual statement takes a millisecond.
constexpr auto kBeforePainting = std::chrono::milliseconds(200);
// Asked to end, a call that has not come back this long after it was cut (an attach, which has nothing to cut yet)
// ends the process: the program's end is due within 2 s.
constexpr auto kEndGrace = std::chrono::milliseconds(1500);

void cancel(IAttachment* attachment, bool remote)
{
    IStatus* raw = fbMaster()->getStatus();
    CheckStatusWrapper status(raw);
    // Closing the client side needs no answer from the server, which is what is missing; the engine inside the
    // process answers a plain cancel.
    attachment->cancelOperation(&status, remote ? fb_cancel_abort : fb_cancel_raise);
    raw->dispose();
}

// The worker still holds the call: nothing may unwind past it (no exception leaves the painter, an event handler).
void paint() noexcept { painter()(); }

// Set on a worker's own thread: a call made there (from inside another call) simply runs.
thread_local bool t_onWorker = false;

// What a calling thread and its worker share. The worker holds it too: a worker left in the middle of a call (its
// caller's thread ended by exit() from inside a wait) never uses it after its caller is gone.
struct Handover
{
    std::mutex mutex;
    AvisoEntreThreads handed, finished;            // to the worker, back to the caller
    const std::function<void()>* call = nullptr;   // handed over, not taken yet
    bool done = true;                              // the last call handed over is back
    std::exception_ptr error;                      // what it threw
};

void serve(const std::shared_ptr<Handover>& h)
{
    t_onWorker = true;
    for (;;) {
        h->handed.esperar();
        const std::function<void()>* call = nullptr;
        {
            const std::lock_guard lock(h->mutex);
            call = std::exchange(h->call, nullptr);
        }
        if (!call)
            return;   // a notice without a call: the worker's end
        std::exception_ptr caught;
        try {
            (*call)();
        } catch (...) {
            caught = std::current_exception();
        }
        {
            const std::lock_guard lock(h->mutex);
            h->error = caught;
            h->done = true;
        }
        h->finished.avisar();
    }
}

// A thread that runs the calls of one calling thread, one at a time, for as long as that thread lives: a thread per
// call cost more than the usual statement. The caller waits until each call is back, so the worker is idle whenever
// it is not in a run() below, and ending it waits on no server.
class Worker
{
public:
    Worker() : m_handover(std::make_shared<Handover>()), m_thread(serve, m_handover) {}
    ~Worker()
    {
        bool busy = false;
        {
            const std::lock_guard lock(m_handover->mutex);
            busy = !m_handover->done;
        }
        m_handover->handed.avisar();
        if (busy)
            m_thread.detach();
        else
            m_thread.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Hands `call` over; the caller then waits for `finished`, one notice when it is back.
    Handover& hand(const std::function<void()>& call)
    {
        {
            const std::lock_guard lock(m_handover->mutex);
            m_handover->call = &call;
            m_handover->done = false;
            m_handover->error = nullptr;
        }
        m_handover->handed.avisar();
        return *m_handover;
    }

private:
    std::shared_ptr<Handover> m_handover;
    std::thread m_thread;
};

// Set once this thread's workers are gone (its thread-local objects destroyed as it ends, or the main thread's
// as the program exits), so that a call made later (a connection closed by a static object) never reaches them.
thread_local bool t_workersGone = false;

// The workers of this thread, one per nesting depth: a call made while this thread waits for another (by the
// painter) gets the next one, since the first is busy with the outer call.
struct Workers
{
    ~Workers() { t_workersGone = true; }
    std::vector<std::unique_ptr<Worker>> byDepth;
    std::size_t depth = 0;
};
thread_local Workers t_workers;

// The worker for a call at the current depth, for the life of this object; once this thread's workers are gone,
// one of its own.
class Borrowed
{
public:
    Borrowed()
    {
        if (t_workersGone) {
            m_own = std::make_unique<Worker>();
            m_worker = m_own.get();
            return;
        }
        m_workers = &t_workers;
        if (m_workers->byDepth.size() <= m_workers->depth)
            m_workers->byDepth.push_back(std::make_unique<Worker>());
        m_worker = m_workers->byDepth[m_workers->depth++].get();
    }
    ~Borrowed()
    {
        if (m_workers)
            --m_workers->depth;
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    Worker& operator*() const { return *m_worker; }

private:
    Workers* m_workers = nullptr;
    std::unique_ptr<Worker> m_own;
    Worker* m_worker = nullptr;
};

// Calls on the engine inside this process run on the caller's own thread: no server can freeze them, and handing
// each one to a worker cost more than the usual statement. One watcher for the whole process cancels them when the
// program is asked to end, and ends the process when one does not come back within the grace.
class EmbeddedWatch
{
public:
    // Never destroyed: its thread runs to the process's end.
    static EmbeddedWatch& instance()
    {
        static EmbeddedWatch* const watch = new EmbeddedWatch;
        return *watch;
    }

    std::uint64_t enter(IAttachment* attachment, AnswerWait::Effect effect)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_started) {
            std::thread([this] { watch(); }).detach();
            m_started = true;
        }
        m_calls[++m_last] = {attachment, effect == AnswerWait::Effect::Releases, false};
        return m_last;
    }

    // True when the call was cancelled because the program is ending.
    bool leave(std::uint64_t id)
    {
        const std::lock_guard lock(m_mutex);
        const bool cancelled = m_calls[id].cancelled;
        m_calls.erase(id);
        return cancelled;
    }

private:
    struct Call
    {
        IAttachment* attachment = nullptr;
        bool releases = false;
        bool cancelled = false;
    };

    void watch()
    {
        Clock::time_point endAsked{};
        for (;;) {
            std::this_thread::sleep_for(kTick);
            if (!encerramentoSolicitado()) {
                endAsked = {};   // a request taken back (a new run of the event loop): the next one has its own grace
                continue;
            }
            const Clock::time_point now = Clock::now();
            if (endAsked == Clock::time_point{})
                endAsked = now;
            // Held while cancelling: the caller cannot leave, so its attachment is still there.
            const std::lock_guard lock(m_mutex);
            for (auto& [id, call] : m_calls)
                if (!call.releases && !std::exchange(call.cancelled, true))
                    cancel(call.attachment, false);
            if (!m_calls.empty() && now - endAsked >= kEndGrace)
                std::_Exit(0);
        }
    }

    std::mutex m_mutex;
    std::map<std::uint64_t, Call> m_calls;
    std::uint64_t m_last = 0;
    bool m_started = false;
};

} // namespace

void AnswerWait::setWhileWaiting(std::function<void()> p)
{
    painter() = std::move(p);
}

AnswerWait::Outcome AnswerWait::run(IAttachment* attachment, bool remote, int limitSeconds,
                                    const std::function<void()>& call, Effect effect)
{
    // Already on a worker (a call inside a call): that worker's caller watches the clock.
    if (t_onWorker) {
        call();
        return Outcome::Answered;
    }
    if (attachment && !remote) {
        EmbeddedWatch& watch = EmbeddedWatch::instance();
        const std::uint64_t id = watch.enter(attachment, effect);
        std::exception_ptr error;
        try {
            call();
        } catch (...) {
            error = std::current_exception();
        }
        if (watch.leave(id))
            return Outcome::EndRequested;
        if (error)
            std::rethrow_exception(error);
        return Outcome::Answered;
    }
    const Borrowed borrowed;
    Handover& handover = (*borrowed).hand(call);

    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::seconds(limitSeconds);
    Outcome outcome = Outcome::Answered;
    Clock::time_point endAsked{};
    while (!handover.finished.esperar(kTick)) {
        const Clock::time_point now = Clock::now();
        if (encerramentoSolicitado() && endAsked == Clock::time_point{})
            endAsked = now;
        if (outcome == Outcome::Answered && attachment) {
            if (endAsked != Clock::time_point{} && effect == Effect::Uses)
                outcome = Outcome::EndRequested;
            else if (limitSeconds > 0 && now >= deadline)
                outcome = Outcome::TimedOut;
            if (outcome != Outcome::Answered) {
                cancel(attachment, true);   // only a server's calls come this way with their attachment
                continue;
            }
        }
        if (endAsked != Clock::time_point{} && now - endAsked >= kEndGrace)
            std::_Exit(0);
        if (painter() && now - start >= kBeforePainting && outcome == Outcome::Answered)
            paint();
    }
    std::exception_ptr error;
    {
        const std::lock_guard lock(handover.mutex);
        error = std::exchange(handover.error, nullptr);
    }
    if (outcome == Outcome::Answered && error)
        std::rethrow_exception(error);
    return outcome;
}
