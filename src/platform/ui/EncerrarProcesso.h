#pragma once

// The end of the process asked for at start-up (the directory failed: 1, or its choice was cancelled: 0): main returns
// `codigo`. Deliberately not a std::exception, so no error box on the way catches it. Thrown from an event handler
// (the system object is built on first use, and a handler may be the first to use it), the application's event net
// ends the event loop with that code instead (AplicacaoVarnek).
struct EncerrarProcesso
{
    int codigo = 0;
};
