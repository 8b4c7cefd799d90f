#pragma once
#include <functional>

class QWidget;

// Runs `trabalho` beside the event loop (executarEmSegundoPlano) with the window covered by a dimmed copy of itself
// (TKSBackgroundPanel): the window keeps painting, and its controls take no click or key until the work ends. For
// requests to servers that may take their time; the work must not touch widgets. An exception of the work is
// thrown again here, once the panel is gone.
void executarComPainel(QWidget* janela, const std::function<void()>& trabalho);
