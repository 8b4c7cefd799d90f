#pragma once
#include "reports/ListaRelatorios.h"

#include <QString>
#include <QVector>

#include <functional>

class TdmFastReport;
struct RelatorioPreparado;

enum class OpcaoSalvar { Salvar, CriarNovo, Cancelar };

// The windows the report module's interactive facilities open, behind one interface so that the module stays free of
// widgets (src/reports/widgets has the real ones).
class InteracaoRelatorios {
public:
    virtual ~InteracaoRelatorios() = default;
    // "Relatórios disponíveis": the chosen row's code, 0 for "Fechar".
    virtual int escolherRelatorio(const QVector<LinhaRelatorio>& lista) = 0;
    // The module's preview of a prepared report (its print runs the module's batch printing).
    virtual void visualizar(TdmFastReport& modulo, const RelatorioPreparado& relatorio) = 0;
    // The print dialog before the first batch: false cancels; `impressora` comes in as the default queue.
    virtual bool dialogoImpressao(QString& impressora) = 0;
    // After the print dialog and after each batch printed (`feitos` of `total`), -1 when a batch failed; false: the
    // operator stopped the printing, the batches not yet sent are left out.
    virtual bool progressoLotes(int feitos, int total) = 0;
    // "Salvar o Relatório".
    virtual OpcaoSalvar opcaoSalvar() = 0;
    // "Descrição do relatório", pre-filled with `atual`; "Gravar" closes only when `aceitar` takes the text. Empty:
    // the operator gave up.
    virtual QString pedirDescricao(const QString& atual, const std::function<bool(const QString&)>& aceitar) = 0;
    // The designer on the module's loaded template.
    virtual void projetar(TdmFastReport& modulo) = 0;
};
