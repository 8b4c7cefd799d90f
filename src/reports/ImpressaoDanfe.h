#pragma once
#include "reports/ImpressaoDocumento.h"
#include "platform/dataset/RecordSet.h"

#include <memory>

class TSistema;
class TdmFastReport;

// The check screen's document steps: the document builder fills the document record from the invoice's XML file
// (telling the operator when the file is missing or was issued in contingency), and the report module, created on
// the first print and kept for the later ones, prints the configured report on the default
// printer. An XML of the test environment shows its error and stops: nothing is printed.
class ImpressaoDanfe : public ImpressaoDocumento {
public:
    explicit ImpressaoDanfe(TSistema& sistema);
    ~ImpressaoDanfe() override;

    void imprimir(const DocumentoPedido& documento) override;

    RecordSet& cdsDados() { return m_cdsDados; }
    TdmFastReport* FRelatorio() const { return m_relatorio.get(); }

private:
    TSistema& m_sistema;
    RecordSet m_cdsDados;
    std::unique_ptr<TdmFastReport> m_relatorio;
};
