// libFuzzer target: the DANFE builder on any bytes must end, never crash, and either refuse the document, raise
// EXmlNFe for what is not a readable NF-e, or leave one header record with its lists.
#include "document/MontadorDanfe.h"
#include "platform/dataset/RecordSet.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static RecordSet cdsDados;   // reused, as the check screen reuses its record set between orders
    MontadorDanfe montador(cdsDados);
    DadosPedidoDanfe pedido;
    pedido.numNota = QStringLiteral("1");
    pedido.chaveNFe = QStringLiteral("35240512345678000195550020000004211000004210");
    pedido.valor = 1234.56;
    ConfiguracaoDanfe configuracao;
    configuracao.gerarDupXmlAVista = size % 2 ? QStringLiteral("S") : QString();
    configuracao.itensPorPagina = int(size % 5);

    try {
        const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
        const ResultadoDanfe r = montador.montarDoConteudo(xml, pedido, DadosFilialDanfe{}, configuracao);
        if (r.situacao == SituacaoDanfe::Montado) {
            if (cdsDados.recordCount() != 1 || cdsDados.nested(QStringLiteral("DADOS_ADICIONAIS"))->recordCount() < 2)
                std::abort();
        } else if (cdsDados.recordCount() != 0 || r.mensagem.isEmpty()) {
            std::abort();
        }
    } catch (const EXmlNFe&) {
        // Not well-formed, or not an NF-e: the print operation reports it.
    }
    return 0;
}
