#pragma once
#include <functional>

namespace Firebird {
class IAttachment;
}

// Every call of the Firebird client that waits for a server runs through here, so that no wait is longer than the
// station's answer limit and none outlasts the program's end (platform/runtime/Encerramento.h): the call runs on a
// worker thread while the calling thread watches the clock. Each calling thread has its worker for as long as it
// lives (and a further one for a call made while it waits, by the painter); a call made on a worker itself simply
// runs there, watched by the wait it is part of. A call past its limit, or under way when the
// program is asked to end, has its attachment's client side closed (fb_cancel_abort): the call returns at once
// with the connection lost, and the caller is told which of the two happened.
class AnswerWait
{
public:
    enum class Outcome { Answered, TimedOut, EndRequested };

    // What a call does to its attachment. A detach frees it as it succeeds: asked to end, the program never cancels
    // it (the cancel would race with the freeing, a crash inside the client), and the end's grace alone bounds it.
    enum class Effect { Uses, Releases };

    // What the waiting thread does, every 50 ms, while a call has been waiting for more than a moment (the station
    // window repaints itself). Set once at start-up; none by default.
    static void setWhileWaiting(std::function<void()> painter);

    // Runs `call`; an exception it throws is thrown again here unless the wait was cut. `attachment` is the one the
    // call waits on, or nullptr while attaching (then only the client's connect timeout bounds it; asked to end,
    // a process whose attach does not return within moments ends at once: nothing is half-written then). A call on
    // an attachment of the engine inside this process (`remote` false) runs on the calling thread, unpainted (no
    // server can freeze it), and has its statement cancelled when the program is asked to end.
    // `limitSeconds` 0: no limit but the end of the program.
    static Outcome run(Firebird::IAttachment* attachment, bool remote, int limitSeconds,
                       const std::function<void()>& call, Effect effect = Effect::Uses);
};
