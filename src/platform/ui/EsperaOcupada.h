#pragma once
#include <QString>
#include <functional>

class QWidget;

// Runs `trabalho` beside the event loop (executarEmSegundoPlano) behind an application-modal window that shows
// `texto` with a busy bar: the windows keep painting while it runs, and nothing else can be started meanwhile (the
// work may use a connection the other windows use too). An exception of the work is thrown again here.
void executarComEspera(QWidget* pai, const QString& texto, const std::function<void()>& trabalho);
