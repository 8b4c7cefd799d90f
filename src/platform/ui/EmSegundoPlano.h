#pragma once
#include <functional>

// Runs `trabalho` on a thread of its own while this thread's event loop goes on (the window keeps painting and
// takes queued calls from the work), and returns when it ends; an exception of the work is thrown again here.
// The work must not touch widgets: it hands them what it has through queued calls.
void executarEmSegundoPlano(const std::function<void()>& trabalho);
