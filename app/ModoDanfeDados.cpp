/*
 * Command-line mode that fills a record set from one XML file through MontadorDanfe and prints the
 * records as text. Both streams are switched to UTF-8 first. A result other than Montado, or an
 * exception, prints its message on err and returns 1; output is written only after a successful
 * build.
 */
#include "ModoDanfeDados.h"

#include "document/MontadorDanfe.h"
#include "document/TextoRegistrosDanfe.h"
#include "platform/dataset/RecordSet.h"

#include <exception>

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

    out << textoRegistrosDanfe(cdsDados);
    out.flush();
    return 0;
}
