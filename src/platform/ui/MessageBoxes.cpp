#include "platform/ui/MessageBoxes.h"

#include <QTextStream>

#include <atomic>

namespace {

void escreve(const QString& titulo, const QString& mensagem)
{
    QTextStream(stderr) << titulo << ": " << mensagem << Qt::endl;
}

MessageBoxes padrao;
std::atomic<MessageBoxes*> instaladas{nullptr};

} // namespace

MessageBoxes::~MessageBoxes() = default;

void MessageBoxes::alerta(const QString& mensagem)
{
    escreve(QStringLiteral("Alerta"), mensagem);
}

void MessageBoxes::erro(const QString& mensagem)
{
    escreve(QStringLiteral("Erro"), mensagem);
}

void MessageBoxes::erroComTitulo(const QString& titulo, const QString& mensagem)
{
    escreve(titulo, mensagem);
}

void MessageBoxes::informacao(const QString& mensagem)
{
    escreve(QStringLiteral("Informação"), mensagem);
}

bool MessageBoxes::confirmacao(const QString& mensagem)
{
    escreve(QStringLiteral("Confirmação"), mensagem + QStringLiteral(" [Não]"));
    return false;
}

bool MessageBoxes::confirmacao(const QString& mensagem, int)
{
    return confirmacao(mensagem);
}

MessageBoxes& MessageBoxes::current()
{
    MessageBoxes* boxes = instaladas.load();
    return boxes ? *boxes : padrao;
}

void MessageBoxes::install(MessageBoxes* boxes)
{
    instaladas.store(boxes);
}
