#include "platform/ui/WidgetMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton mostra(QMessageBox::Icon icone, const QString& titulo, const QString& mensagem,
                                   QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    QMessageBox caixa(icone, titulo, mensagem, botoes, QApplication::activeWindow());
    caixa.setDefaultButton(padrao);
    return QMessageBox::StandardButton(caixa.exec());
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
    return mostra(QMessageBox::Question, QStringLiteral("Confirmação"), mensagem, QMessageBox::Yes | QMessageBox::No,
                  padrao)
           == QMessageBox::Yes;
}
