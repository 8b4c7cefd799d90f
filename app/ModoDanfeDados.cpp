#include "ModoDanfeDados.h"

#include "document/MontadorDanfe.h"
#include "platform/dataset/RecordSet.h"

#include <exception>

namespace {

// One NAME=value per line whatever the value holds: a backslash, a line feed and a carriage return are written as
// \\, \n and \r.
QString umaLinha(const QString& valor)
{
    if (!valor.contains(u'\\') && !valor.contains(u'\n') && !valor.contains(u'\r'))
        return valor;
    QString r;
    r.reserve(valor.size() + 8);
    for (const QChar c : valor) {
        if (c == u'\\')
            r += QLatin1String("\\\\");
        else if (c == u'\n')
            r += QLatin1String("\\n");
        else if (c == u'\r')
            r += QLatin1String("\\r");
        else
            r += c;
    }
    return r;
}

void imprimeRegistro(RecordSet& registros, const QString& prefixo, QTextStream& out)
{
    for (const FieldDef& campo : registros.fieldDefs())
        if (campo.type != FieldType::DataSet)
            out << prefixo << campo.name << u'=' << umaLinha(registros.asString(campo.name)) << u'\n';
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
