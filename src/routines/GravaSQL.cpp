/*
 * Writes a query's SQL and its parameter values to a text file in the installation's SQL folder.
 * linhasDoArquivo builds the lines, and gravaSQL writes them through QSaveFile, so the old file is
 * replaced only when commit succeeds.
 */
#include "routines/GravaSQL.h"

#include "platform/dataset/FieldText.h"
#include "platform/db/Query.h"
#include "platform/install/ArquivoCompartilhado.h"
#include "platform/install/InstallDir.h"
#include "platform/text/Win1252.h"

#include <QSaveFile>
#include <QStringList>

namespace {

QStringList linhasDoArquivo(const Query& consulta)
{
    QStringList linhas = consulta.sql().split(u'\n');
    const QStringList parametros = consulta.paramNames();
    if (parametros.isEmpty())
        return linhas;
    // Two empty lines separate the statement from the parameter list.
    linhas << QString() << QString() << QStringLiteral("--Parametros usados na consulta: ");
    for (const QString& nome : parametros) {
        const QString linha = QStringLiteral("--%1: %2").arg(nome, valueText(consulta.param(nome)));
        // Checked, ignoring case, against every line so far, statement included, so an identical
        // name and value pair appears only once.
        if (!linhas.contains(linha, Qt::CaseInsensitive))
            linhas << linha;
    }
    return linhas;
}

} // namespace

void gravaSQL(const Query& consulta, const QString& nome)
{
    const QString pasta = pastaInstalacao() + QStringLiteral("/SQL");
    if (!criarPastaCompartilhada(pasta))
        return;
    const QString arquivo = (nome.isEmpty() ? QStringLiteral("consulta") : nome) + QStringLiteral(".sql");
    QSaveFile saida(pasta + u'/' + arquivo);
    // If the file cannot be opened, the function returns without writing anything.
    if (!saida.open(QIODevice::WriteOnly))
        return;
    // Another operator's station of this installation replaces it later.
    compartilharComOGrupo(saida.handle(), pasta);
    for (const QString& linha : linhasDoArquivo(consulta))
        saida.write(toWin1252(linha) + '\n');
    // Until commit the old file stays in place, so a failed write leaves it untouched.
    saida.commit();
}
