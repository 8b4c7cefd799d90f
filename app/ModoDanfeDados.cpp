#include "ModoDanfeDados.h"

#include "document/MontadorDanfe.h"
#include "platform/dataset/RecordSet.h"

#include <exception>

namespace {

void imprimeRegistro(RecordSet& registros, const QString& prefixo, QTextStream& out)
{
    for (const FieldDef& campo : registros.fieldDefs())
        if (campo.type != FieldType::DataSet)
            out << prefixo << campo.name << u'=' << registros.asString(campo.name) << u'\n';
}

void imprimeLista(RecordSet& lista, const QString& nome, QTextStream& out)
{
    int n = 0;
    for (lista.first(); !lista.eof(); lista.next())
        imprimeRegistro(lista, QStringLiteral("%1[%2].").arg(nome).arg(++n), out);
}

} // namespace

int danfeDadosMain(const QString& xmlPath, QTextStream& out, QTextStream& err)
{
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);
    try {
        const ResultadoDanfe resultado = montador.montarDoArquivo(xmlPath, {}, {}, {});
        if (resultado.situacao != SituacaoDanfe::Montado) {
            err << resultado.mensagem << u'\n';
            err.flush();
            return 1;
        }
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << u'\n';
        err.flush();
        return 1;
    }

    imprimeRegistro(cdsDados, QString(), out);
    imprimeLista(*cdsDados.nested(QStringLiteral("ITENS")), QStringLiteral("ITENS"), out);
    imprimeLista(*cdsDados.nested(QStringLiteral("DADOS_ADICIONAIS")), QStringLiteral("DADOS_ADICIONAIS"), out);
    out.flush();
    return 0;
}
