#pragma once
#include "platform/ui/MessageBoxes.h"

#include <QStringList>

// Test double for the message boxes: installed for its lifetime, it keeps every message and shows nothing.
class RecordingMessageBoxes : public MessageBoxes
{
public:
    RecordingMessageBoxes() { MessageBoxes::install(this); }
    ~RecordingMessageBoxes() override { MessageBoxes::install(nullptr); }

    void alerta(const QString& mensagem) override { alertas << mensagem; }
    void erro(const QString& mensagem) override { erros << mensagem; }
    void erroComTitulo(const QString& titulo, const QString& mensagem) override
    {
        erros << mensagem;
        titulosErro << titulo;
    }
    void informacao(const QString& mensagem) override { informacoes << mensagem; }
    bool confirmacao(const QString& mensagem, int) override
    {
        confirmacoes << mensagem;
        return resposta;
    }
    using MessageBoxes::confirmacao;

    QStringList alertas, erros, informacoes, confirmacoes;
    QStringList titulosErro;   // captions of the boxes shown through erroComTitulo
    bool resposta = false;
};
