#pragma once

#include "document/DadosPedidoDanfe.h"
#include "document/DocumentoXml.h"
#include "document/FilialDanfe.h"
#include "platform/paths/CaminhosErp.h"

#include <QString>
#include <QStringList>

class Connection;
class RecordSet;

// Settings of the check screen that the document builder reads.
struct ConfiguracaoDanfe {
    QString gerarDupXmlAVista;   // FGerarDupXmlAVista: parameter "GERAR_DUP_XML_NF_AVISTA" of group "EMISNOTA", as read
    int itensPorPagina = 25;     // items a DANFE page holds, for the page count printed in NUM_VIA
    CaminhosErp caminhos;        // the station's folders for the Windows paths stored in the branch row
};

enum class SituacaoDanfe {
    Montado,               // cdsDados holds the document
    XmlNaoLocalizado,      // warning to the operator; cdsDados empty (the caller prints it anyway)
    AmbienteHomologacao,   // error dialog titled "Error", then the whole print operation stops silently
    Contingencia,          // warning to the operator; cdsDados empty
};

struct ResultadoDanfe {
    SituacaoDanfe situacao = SituacaoDanfe::Montado;
    QString mensagem;   // the text for the operator; empty when built
    QString arquivo;    // the XML file read, when one was found
};

// Builds the DANFE document record (cdsDados with its nested lists ITENS and DADOS_ADICIONAIS) from the invoice's
// NF-e XML file. A file that is not well-formed, or whose root is neither "NFe" nor "nfeProc", raises EXmlNFe;
// database errors (branch row, order lookup) raise the data layer's error. Either way cdsDados may hold a partial
// document, which the next run discards.
class MontadorDanfe {
public:
    // Without a connection the branch row reads as missing and the sales-order lookup gives empty texts.
    explicit MontadorDanfe(RecordSet& cdsDados, Connection* conexao = nullptr);

    // The whole build for the current order row: branch row from FILIAL, XML file in the branch's month folder.
    ResultadoDanfe MontarDanfe(const DadosPedidoDanfe& pedido, const ConfiguracaoDanfe& configuracao);
    // The same with the branch row given.
    ResultadoDanfe MontarDanfe(const DadosPedidoDanfe& pedido, const DadosFilialDanfe& filial,
                               const ConfiguracaoDanfe& configuracao);
    // From a given XML file, without looking for it (support tool).
    ResultadoDanfe montarDoArquivo(const QString& arquivo, const DadosPedidoDanfe& pedido,
                                   const DadosFilialDanfe& filial, const ConfiguracaoDanfe& configuracao);
    // From XML already in memory.
    ResultadoDanfe montarDoConteudo(const QByteArray& xml, const DadosPedidoDanfe& pedido,
                                    const DadosFilialDanfe& filial, const ConfiguracaoDanfe& configuracao);

private:
    struct Montagem;   // the state of one run

    void preparaDados();
    ResultadoDanfe localizaEMonta(const DadosPedidoDanfe& pedido, const DadosFilialDanfe& filial,
                                  const ConfiguracaoDanfe& configuracao);
    ResultadoDanfe montaArquivo(const QString& arquivo, const DadosPedidoDanfe& pedido, const DadosFilialDanfe& filial,
                                const ConfiguracaoDanfe& configuracao);
    ResultadoDanfe montaDocumento(const DocumentoXml& documento, const DadosPedidoDanfe& pedido,
                                  const DadosFilialDanfe& filial, const ConfiguracaoDanfe& configuracao);
    void montaCabecalho(Montagem& m);
    void montaDuplicatas(const Montagem& m);
    void montaDadosAdicionais(const Montagem& m);
    void montaItem(const ElementoXml& det, int item);
    void grava(const char* campo, const QString& valor);

    RecordSet& m_cdsDados;
    Connection* m_conexao;
};
