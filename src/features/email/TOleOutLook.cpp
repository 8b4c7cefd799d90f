/*
 * Hands e-mails to the desktop's mail program by running xdg-email once for each row of a record
 * set. enviar first checks the field names and that xdg-email can be found, and throws on any
 * problem before a row is tried. For each row it then checks the recipient, turns the HTML body
 * into plain text, builds the arguments and runs the program through entregar, which waits under a
 * time limit. Each failure is kept in falhas as one text, and the recipients that failed are
 * written to ErrosEmail.txt in the installation folder.
 */
#include "TOleOutLook.h"

#include "platform/dataset/RecordSet.h"
#include "features/email/EnderecoEmail.h"
#include "platform/install/ArquivoProprio.h"
#include "platform/install/InstallDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // A negative fieldIndex means the record set has no field of that name.
    if (linhas.fieldIndex(nome) < 0)
        falhar(QStringLiteral("Campo %1 \"%2\" não encontrado.").arg(QString::fromUtf8(rotulo), nome));
}

// What xdg-email's exit code says went wrong.
QString motivoXdgEmail(int codigo)
{
    // Codes 1 to 5 are the exit codes xdg-email documents; any other code falls to the default
    // together with its number.
    switch (codigo) {
    case 1: return QStringLiteral("o xdg-email recusou os argumentos da mensagem (código 1)");
    case 2: return QStringLiteral("um arquivo anexo não foi encontrado (código 2)");
    case 3: return QStringLiteral("nenhum programa de e-mail está configurado na área de trabalho (código 3)");
    case 4: return QStringLiteral("o programa de e-mail não abriu a mensagem (código 4)");
    case 5: return QStringLiteral("sem permissão para ler um arquivo anexo (código 5)");
    default: return QStringLiteral("o programa de e-mail recusou a mensagem (código %1)").arg(codigo);
    }
}

// Empty when the mail program took the message, otherwise why not.
QString entregar(const QString& programa, const QStringList& argumentos, int tempoLimiteMs)
{
    QProcess processo;
    // Only the error channel is forwarded, so xdg-email's own error messages show in this
    // program's error output.
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(programa, argumentos);
    if (!processo.waitForStarted(tempoLimiteMs))
        return QStringLiteral("o programa de e-mail não iniciou (%1)").arg(processo.errorString());
    // Each wait has its own limit, so a program that starts slowly and then hangs can take nearly
    // twice tempoLimiteMs.
    if (!processo.waitForFinished(tempoLimiteMs)) {
        // Killed so that no hung mail program is left behind, with one more second for it to end;
        // a tempoLimiteMs of 30000 gives "não respondeu em 30 s".
        processo.kill();
        processo.waitForFinished(1000);
        return QStringLiteral("o programa de e-mail não respondeu em %1 s").arg(tempoLimiteMs / 1000);
    }
    // After a crash the exit code has no meaning, so the crash is reported before the code is
    // read.
    if (processo.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("o programa de e-mail terminou com erro");
    return processo.exitCode() == 0 ? QString() : motivoXdgEmail(processo.exitCode());
}

// The body as an argument, or, when too long for one, a short text and the file that carries it.
QString corpoEntregue(const QString& texto, qsizetype maximo, QStringList& argumentos)
{
    const QByteArray utf8 = texto.toUtf8();
    // The limit counts UTF-8 bytes, not characters: "ção" has three characters but five bytes.
    if (utf8.size() <= maximo)
        return texto;
    const QString arquivo =
        criarArquivoProprio(pastaInstalacao() + QStringLiteral("/Email"), QStringLiteral("mensagem"), QStringLiteral(".txt"));
    QFile saida(arquivo);
    // A failed open, a short write or a failed flush throws, which ends enviar for every remaining
    // row, not just this one.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(utf8) != utf8.size() || !saida.flush())
        falhar(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, saida.errorString()));
    // The long body goes as an attachment added to the caller's list, which enviar appends after
    // the row's own attachments.
    argumentos << QStringLiteral("--attach") << arquivo;
    return QStringLiteral("A mensagem é longa demais para o programa de e-mail e segue no arquivo anexo %1.")
        .arg(QFileInfo(arquivo).fileName());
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

    // Cleared only after every check above has passed, so a throw in those checks leaves the
    // previous call's failures in place.
    falhas.clear();
    QStringList destinosFalhos;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString destino = linhas.asString(campoDestino);
        // An address from the ERP is an argument of another program: one that is not a plain address (an option,
        // a second address) is refused.
        const QString problema = destino.isEmpty() ? QString() : problemaEnderecoEmail(destino);
        if (!problema.isEmpty()) {
            falhas << recusaEnderecoEmail(destino, problema);
            destinosFalhos << enderecoVisivel(destino);
            continue;
        }
        QStringList anexos;
        // anexos is new for each row, so the body file of one row is never attached to the next.
        const QString corpo = corpoEntregue(QTextDocumentFragment::fromHtml(linhas.asString(campoCorpo)).toPlainText(),
                                            maiorCorpoArgumento, anexos);
        // xdg-email refuses an option with an empty text: an empty one is left out.
        QStringList argumentos{QStringLiteral("--utf8")};
        const QString assunto = linhas.asString(campoAssunto);
        if (!assunto.isEmpty())
            argumentos << QStringLiteral("--subject") << assunto;
        if (!corpo.isEmpty())
            argumentos << QStringLiteral("--body") << corpo;
        if (!campoAnexo.isEmpty())
            for (const QString& anexo : linhas.asString(campoAnexo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                argumentos << QStringLiteral("--attach") << anexo.trimmed();
        argumentos << anexos;
        // The recipient is the only argument that is not an option, and it is placed after all of
        // them.
        if (!destino.isEmpty())
            argumentos << destino;
        const QString motivo = entregar(programa, argumentos, tempoLimiteMs);
        if (!motivo.isEmpty()) {
            falhas << (destino.isEmpty() ? motivo : destino + QStringLiteral(": ") + motivo);
            destinosFalhos << destino;
        }
    }
    if (!destinosFalhos.isEmpty()) {
        // Written, and truncated first, only when some row failed; a call with no failures leaves
        // an older list in the file.
        QFile erros(QDir(pastaInstalacao()).filePath(QStringLiteral("ErrosEmail.txt")));
        if (erros.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            erros.write((destinosFalhos.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    // One text per refused or failed row, so the count equals the number of rows the mail program
    // did not take.
    return int(falhas.size());
}
