/*
 * Routes each kind of message to whatever MessageBoxes::current() returns at the moment of the
 * call.
 */
#include "routines/Mensagens.h"

#include "platform/ui/MessageBoxes.h"

void exibeAlerta(const QString& mensagem)
{
    MessageBoxes::current().alerta(mensagem);
}

void exibeErro(const QString& mensagem)
{
    MessageBoxes::current().erro(mensagem);
}

void exibeInformacao(const QString& mensagem)
{
    MessageBoxes::current().informacao(mensagem);
}

bool confirma(const QString& mensagem, int opcoes)
{
    return MessageBoxes::current().confirmacao(mensagem, opcoes);
}
