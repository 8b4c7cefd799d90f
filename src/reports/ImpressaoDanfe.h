#pragma once
#include "reports/ImpressaoDocumento.h"
#include "platform/dataset/RecordSet.h"

#include <memory>

class TSistema;
class TdmFastReport;

// The check screen's document steps: the document builder fills the document record from the invoice's XML file,
// and the report module, created on the first print and kept for the later ones, prints the configured report on
// the default printer. An XML that is missing, was issued in contingency or belongs to the test environment prints
// nothing: its message is the print's error. Prints run on the station's printing thread, so the database is read
// through a system object of its own (a copy of `sistema`, with its own connection); no message box is shown.
class ImpressaoDanfe : public ImpressaoDocumento {
public:
    explicit ImpressaoDanfe(const TSistema& sistema);
    ~ImpressaoDanfe() override;

    void imprimir(const DocumentoPedido& documento) override;

    RecordSet& cdsDados() { return m_cdsDados; }
    TdmFastReport* FRelatorio() const { return m_relatorio.get(); }

private:
    std::unique_ptr<TSistema> m_sistema;
    RecordSet m_cdsDados;
    std::unique_ptr<TdmFastReport> m_relatorio;
};
