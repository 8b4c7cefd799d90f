#include "platform/ui/WidgetMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

QMessageBox::StandardButton mostra(QMessageBox::Icon icone, const QString& titulo, const QString& mensagem,
                                   QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    QMessageBox::StandardButton resposta = QMessageBox::NoButton;
    const auto exibir = [&] {
        QMessageBox caixa(icone, titulo, mensagem, botoes, QApplication::activeWindow());
        caixa.setDefaultButton(padrao);
        caixa.exec();
        // A box left by the end of the event loops (a signal asked the program to end) has no button clicked:
        // Escape and the title bar's close button both click its "No".
        resposta = caixa.clickedButton() ? caixa.standardButton(caixa.clickedButton()) : QMessageBox::NoButton;
    };
    // Work beside the event loop (executarEmSegundoPlano) may tell something: the box opens on the window's
    // thread, whose loop is running meanwhile, and the work waits for the answer.
    if (QThread::currentThread() == qApp->thread())
        exibir();
    else
        QMetaObject::invokeMethod(qApp, exibir, Qt::BlockingQueuedConnection);
    return resposta;
}

} // namespace

void WidgetMessageBoxes::alerta(const QString& mensagem)
{
    mostra(QMessageBox::Warning, QStringLiteral("Alerta"), mensagem, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetMessageBoxes::erro(const QString& mensagem)
{
    erroComTitulo(QStringLiteral("Erro"), mensagem);
}

void WidgetMessageBoxes::erroComTitulo(const QString& titulo, const QString& mensagem)
{
    mostra(QMessageBox::Critical, titulo, mensagem, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetMessageBoxes::informacao(const QString& mensagem)
{
    mostra(QMessageBox::Information, QStringLiteral("Informação"), mensagem, QMessageBox::Ok, QMessageBox::Ok);
}

bool WidgetMessageBoxes::confirmacao(const QString& mensagem)
{
    return confirmacao(mensagem, PadraoSim);
}

bool WidgetMessageBoxes::confirmacao(const QString& mensagem, int opcoes)
{
    const auto padrao = (opcoes & PadraoNao) ? QMessageBox::No : QMessageBox::Yes;
    const QMessageBox::StandardButton resposta =
        mostra(QMessageBox::Question, QStringLiteral("Confirmação"), mensagem, QMessageBox::Yes | QMessageBox::No, padrao);
    if (resposta == QMessageBox::NoButton)
        throw PerguntaSemResposta{};
    return resposta == QMessageBox::Yes;
}
