#pragma once
#include "support/AmostrasNFe.h"

#include "document/MontadorDanfe.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class RecordSet;

// What a run of the builder left in cdsDados, read back field by field as the report would read it.
struct DocumentoLido {
    ResultadoDanfe resultado;
    int registros = 0;                          // header records in cdsDados
    QMap<QString, QString> cabecalho;           // header field -> stored text
    QList<QMap<QString, QString>> itens;        // ITENS, in order
    QStringList linhas;                         // DADOS_ADICIONAIS, INFORMACAO in order

    QString operator[](const QString& campo) const { return cabecalho.value(campo); }
};

DocumentoLido leDocumento(RecordSet& cdsDados, const ResultadoDanfe& resultado);

// Builds from XML in memory, without a database (empty branch row and order lookup).
DocumentoLido montaXml(const QByteArray& xml, const DadosPedidoDanfe& pedido = {},
                       const ConfiguracaoDanfe& configuracao = {});

// The same run's records as "varnek --danfe-dados" prints them (textoRegistrosDanfe), with the builder's result.
struct TextoMontado {
    ResultadoDanfe resultado;
    int registros = 0;
    QString texto;
};
TextoMontado montaTexto(const QByteArray& xml, const DadosPedidoDanfe& pedido = {},
                        const ConfiguracaoDanfe& configuracao = {});

QString fixturaNFe(const QString& nome);      // a hand-written file of tests/document/fixtures
QByteArray conteudo(const QString& arquivo);

// A minimal production invoice, with the given text put inside <ide> and inside <infNFe> after <ide>.
QByteArray nfeMinima(const QString& ide, const QString& corpo);
