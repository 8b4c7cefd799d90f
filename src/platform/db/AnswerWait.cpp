#include "platform/db/AnswerWait.h"

#include "platform/db/FbClient.h"
#include "platform/runtime/Encerramento.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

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

} // namespace

void AnswerWait::setWhileWaiting(std::function<void()> p)
{
    painter() = std::move(p);
}

AnswerWait::Outcome AnswerWait::run(IAttachment* attachment, bool remote, int limitSeconds,
                                    const std::function<void()>& call)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            call();
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        done = true;
        finished.notify_all();
    });

    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::seconds(limitSeconds);
    Outcome outcome = Outcome::Answered;
    Clock::time_point endAsked{};
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, kTick, [&] { return done; })) {
        const Clock::time_point now = Clock::now();
        if (encerramentoSolicitado() && endAsked == Clock::time_point{})
            endAsked = now;
        if (outcome == Outcome::Answered && attachment) {
            if (endAsked != Clock::time_point{})
                outcome = Outcome::EndRequested;
            else if (limitSeconds > 0 && remote && now >= deadline)
                outcome = Outcome::TimedOut;
            if (outcome != Outcome::Answered) {
                lock.unlock();
                cancel(attachment, remote);
                lock.lock();
                continue;
            }
        }
        if (endAsked != Clock::time_point{} && now - endAsked >= kEndGrace)
            std::_Exit(0);
        if (painter() && now - start >= kBeforePainting && outcome == Outcome::Answered) {
            lock.unlock();
            painter()();
            lock.lock();
        }
    }
    lock.unlock();
    worker.join();
    if (outcome == Outcome::Answered && error)
        std::rethrow_exception(error);
    return outcome;
}
