#pragma once
#include "platform/ui/MessageBoxes.h"

// The message boxes as modal Qt message boxes over the application's active window. Called from work beside the
// event loop (executarEmSegundoPlano), a box opens on the window's thread and the work waits for its answer.
class WidgetMessageBoxes : public MessageBoxes {
public:
    void alerta(const QString& mensagem) override;
    void erro(const QString& mensagem) override;
    void erroComTitulo(const QString& titulo, const QString& mensagem) override;
    void informacao(const QString& mensagem) override;
    bool confirmacao(const QString& mensagem) override;
    bool confirmacao(const QString& mensagem, int opcoes) override;
};
