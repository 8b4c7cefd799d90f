#include "TOleOutLook.h"

#include "platform/dataset/RecordSet.h"
#include "platform/install/InstallDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <stdexcept>

namespace {

[[noreturn]] void falhar(const QString& mensagem)
{
    throw std::runtime_error(mensagem.toStdString());
}

void exigirCampo(const RecordSet& linhas, const QString& nome, const char* rotulo)
{
    if (linhas.fieldIndex(nome) < 0)
        falhar(QStringLiteral("Campo %1 \"%2\" não encontrado.").arg(QString::fromUtf8(rotulo), nome));
}

bool entregar(const QString& programa, const QStringList& argumentos, int tempoLimiteMs)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(tempoLimiteMs)) {
        processo.kill();
        processo.waitForFinished(1000);
        return false;
    }
    return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

} // namespace

int TOleOutLook::enviar(RecordSet& linhas, const QString& campoDestino, const QString& campoAssunto,
                        const QString& campoCorpo, const QString& campoAnexo)
{
    if (!linhas.isActive())
        falhar(QStringLiteral("Lista de emails não informada."));
    if (campoDestino.isEmpty())
        falhar(QStringLiteral("Nome do campo \"Destinatario\" não informado."));
    if (campoAssunto.isEmpty())
        falhar(QStringLiteral("Nome do campo \"Assunto\" não informado."));
    if (campoCorpo.isEmpty())
        falhar(QStringLiteral("Nome do campo \"Corpo\" não informado."));
    exigirCampo(linhas, campoDestino, "destinatário");
    exigirCampo(linhas, campoAssunto, "assunto");
    exigirCampo(linhas, campoCorpo, "corpo");
    if (!campoAnexo.isEmpty())
        exigirCampo(linhas, campoAnexo, "anexo");

    const QString programa = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (programa.isEmpty())
        falhar(QStringLiteral("Programa de e-mail da área de trabalho não encontrado (xdg-email, do pacote xdg-utils)."));

    QStringList falhas;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString destino = linhas.asString(campoDestino);
        QStringList argumentos{QStringLiteral("--utf8"), QStringLiteral("--subject"), linhas.asString(campoAssunto),
                               QStringLiteral("--body"),
                               QTextDocumentFragment::fromHtml(linhas.asString(campoCorpo)).toPlainText()};
        if (!campoAnexo.isEmpty())
            for (const QString& anexo : linhas.asString(campoAnexo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                argumentos << QStringLiteral("--attach") << anexo.trimmed();
        argumentos << destino;
        if (!entregar(programa, argumentos, tempoLimiteMs))
            falhas << destino;
    }
    if (!falhas.isEmpty()) {
        QFile erros(QDir(pastaInstalacao()).filePath(QStringLiteral("ErrosEmail.txt")));
        if (erros.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            erros.write((falhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    return int(falhas.size());
}
