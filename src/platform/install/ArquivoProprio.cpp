/*
 * Makes new, uniquely named files in a shared folder for other programs to read. The folder is
 * created and made shareable first, old generated files are swept, then QTemporaryFile creates the
 * file exclusively and its handle is given to the folder's group before the path is returned. A
 * sibling file with another extension is created beside an existing one, also exclusively and
 * shared the same way. Failures throw std::runtime_error naming the folder.
 */
#include "platform/install/ArquivoProprio.h"

#include "platform/install/ArquivoCompartilhado.h"
#include "platform/text/ErroSistema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <stdexcept>

namespace {

QString prefixoLimpo(const QString& prefixo)
{
    // The cleaned prefix always fits the first part of the sweeping pattern, so later calls remove
    // these files too; e.g. "Relatório mensal" becomes "Relat_rio_mensal".
    QString limpo = prefixo.left(40);
    for (QChar& c : limpo)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-' && c != u'_')
            c = u'_';
    return limpo.isEmpty() ? QStringLiteral("arquivo") : limpo;
}

// Only names this code makes are removed: a file the user put in the folder stays.
void removerAntigos(const QDir& pasta, int horas)
{
    static const QRegularExpression nomeFeito(QStringLiteral("^[A-Za-z0-9_-]+-\\d{8}-\\d{6}-[A-Za-z0-9]{6}\\.[a-z]+$"));
    const QDateTime limite = QDateTime::currentDateTime().addSecs(-qint64(horas) * 3600);
    for (const QFileInfo& antigo : pasta.entryInfoList(QDir::Files | QDir::NoSymLinks))
        if (nomeFeito.match(antigo.fileName()).hasMatch() && antigo.lastModified() < limite)
            QFile::remove(antigo.filePath());
}

[[noreturn]] void falhar(const QString& pasta, const QString& motivo)
{
    throw std::runtime_error(
        QStringLiteral("Não foi possível criar um arquivo na pasta \"%1\": %2").arg(pasta, motivo).toStdString());
}

} // namespace

QString criarArquivoProprio(const QString& pasta, const QString& prefixo, const QString& extensao, int horasGuardadas)
{
    const QDir dir(pasta);
    if (!criarPastaCompartilhada(pasta))
        falhar(pasta, QStringLiteral("a pasta não pôde ser criada"));
    const QString limpo = prefixoLimpo(prefixo);
    removerAntigos(dir, horasGuardadas);
    QTemporaryFile arquivo(dir.filePath(limpo + QLatin1Char('-')
                                        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))
                                        + QStringLiteral("-XXXXXX") + extensao));
    // Without this the file would be deleted when `arquivo` goes out of scope at the return.
    arquivo.setAutoRemove(false);
    if (!arquivo.open())
        falhar(pasta, traduzirErroSistema(arquivo.errorString()));
    // Another operator's station of this installation clears it out later.
    compartilharComOGrupo(arquivo.handle(), pasta);
    return arquivo.fileName();
}

QString criarArquivoIrmao(const QString& caminho, const QString& extensao)
{
    const QFileInfo info(caminho);
    QFile irmao(info.dir().filePath(info.completeBaseName() + extensao));
    // NewOnly fails when the sibling already exists, so an existing file is never overwritten.
    if (!irmao.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        falhar(info.path(), traduzirErroSistema(irmao.errorString()));
    compartilharComOGrupo(irmao.handle(), info.path());
    return irmao.fileName();
}
