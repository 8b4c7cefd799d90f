/*
 * Helpers shared by the DANFE tests run MontadorDanfe on XML held in memory, with an empty branch
 * row, and then read what it left in cdsDados back as plain text. The result comes either field by
 * field into a DocumentoLido or as one printed text in a TextoMontado. They also build fixture
 * paths under the source tree and wrap XML fragments in a minimal production invoice.
 */
#include "DanfeTeste.h"

#include "document/TextoRegistrosDanfe.h"
#include "platform/dataset/RecordSet.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Copies each field of the current record as text, keyed by field name. Nested data sets and blobs
// are skipped here; leDocumento reads the ITENS and DADOS_ADICIONAIS lists separately.
QMap<QString, QString> leRegistro(const RecordSet& registros)
{
    QMap<QString, QString> valores;
    for (const FieldDef& campo : registros.fieldDefs())
        if (campo.type != FieldType::DataSet && campo.type != FieldType::Blob)
            valores.insert(campo.name, registros.asString(campo.name));
    return valores;
}

} // namespace

DocumentoLido leDocumento(RecordSet& cdsDados, const ResultadoDanfe& resultado)
{
    DocumentoLido d;
    d.resultado = resultado;
    d.registros = cdsDados.recordCount();
    // A refused document leaves no header record, so the nested lists are never opened and
    // cabecalho, itens and linhas stay empty.
    if (d.registros == 0)
        return d;
    d.cabecalho = leRegistro(cdsDados);
    RecordSet* itens = cdsDados.nested(QStringLiteral("ITENS"));
    // Walks the nested items from their first record, and each one becomes one map in itens.
    for (itens->first(); !itens->eof(); itens->next())
        d.itens << leRegistro(*itens);
    RecordSet* linhas = cdsDados.nested(QStringLiteral("DADOS_ADICIONAIS"));
    for (linhas->first(); !linhas->eof(); linhas->next())
        d.linhas << linhas->asString(QStringLiteral("INFORMACAO"));
    return d;
}

DocumentoLido montaXml(const QByteArray& xml, const DadosPedidoDanfe& pedido, const ConfiguracaoDanfe& configuracao)
{
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);
    const ResultadoDanfe resultado = montador.montarDoConteudo(xml, pedido, DadosFilialDanfe{}, configuracao);
    return leDocumento(cdsDados, resultado);
}

TextoMontado montaTexto(const QByteArray& xml, const DadosPedidoDanfe& pedido, const ConfiguracaoDanfe& configuracao)
{
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);
    TextoMontado m;
    m.resultado = montador.montarDoConteudo(xml, pedido, DadosFilialDanfe{}, configuracao);
    m.registros = cdsDados.recordCount();
    // Text is produced only when the builder left a header record, the same guard leDocumento
    // uses.
    if (m.registros > 0)
        m.texto = textoRegistrosDanfe(cdsDados);
    return m;
}

QString fixturaNFe(const QString& nome)
{
    // If VARNEK_SOURCE_DIR is unset, qEnvironmentVariable gives an empty string and the path
    // starts at "/tests/document/fixtures/".
    return qEnvironmentVariable("VARNEK_SOURCE_DIR") + QStringLiteral("/tests/document/fixtures/") + nome;
}

QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        // Records a non-fatal failure and returns empty bytes, so the calling test goes on and
        // fails on its own checks.
        ADD_FAILURE() << "cannot read " << arquivo.toStdString();
        return {};
    }
    return f.readAll();
}

QByteArray nfeMinima(const QString& ide, const QString& corpo)
{
    // Caller text lands in %1, inside ide after nNF 77, serie 1 and tpNF 1, and in %2, after ide.
    // The two-argument arg replaces both in one pass, so a "%" inside the first text is not
    // substituted again.
    return QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe>"
                          "<ide><nNF>77</nNF><serie>1</serie><tpNF>1</tpNF>%1</ide>%2</infNFe></NFe></nfeProc>")
        .arg(ide, corpo)
        .toUtf8();
}
