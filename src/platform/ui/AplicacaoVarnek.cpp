#include "platform/ui/AplicacaoVarnek.h"

#include "platform/ui/EncerrarProcesso.h"
#include "platform/ui/IconeVarnek.h"
#include "platform/ui/MessageBoxes.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include <exception>

namespace {

// Events that come again by themselves: an error in their handler comes back with each of them.
bool voltaSozinho(QEvent::Type evento)
{
    return evento == QEvent::Paint || evento == QEvent::UpdateRequest || evento == QEvent::Timer;
}

} // namespace

AplicacaoVarnek::AplicacaoVarnek(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(iconeVarnek());
    auto* traducao = new QTranslator(this);
    m_traduzida = traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (m_traduzida)
        installTranslator(traducao);
}

bool AplicacaoVarnek::notify(QObject* destino, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();   // the handler may have deleted the event's target, not the event
    try {
        return QApplication::notify(destino, evento);
    } catch (const EncerrarProcesso& fim) {
        encerrar(fim.codigo);
    } catch (const std::exception& erro) {
        mostrarErro(QString::fromUtf8(erro.what()), tipo);
    } catch (...) {
        mostrarErro(QStringLiteral("Erro inesperado: a operação foi interrompida por uma falha desconhecida."), tipo);
    }
    return true;
}

void AplicacaoVarnek::mostrarErro(const QString& mensagem, QEvent::Type evento)
{
    if (!voltaSozinho(evento)) {
        MessageBoxes::current().erro(mensagem);
        return;
    }
    if (m_errosQueVoltam.contains(mensagem))
        return;
    m_errosQueVoltam.insert(mensagem);
    // Not inside the paint: a box's own event loop there would paint again, half-way through this one.
    QMetaObject::invokeMethod(this, [mensagem] { MessageBoxes::current().erro(mensagem); }, Qt::QueuedConnection);
}

void AplicacaoVarnek::encerrar(int codigo)
{
    // Every event loop running ends (a modal window's too) and exec() returns the code; one not started yet (the
    // exception came while main was still showing the first window) ends as soon as it starts.
    if (QThread::currentThread()->loopLevel() > 0)
        exit(codigo);
    else
        QMetaObject::invokeMethod(this, [codigo] { exit(codigo); }, Qt::QueuedConnection);
}
