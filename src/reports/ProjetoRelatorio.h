#pragma once
#include "reports/ModeloRelatorio.h"
#include "reports/RelatorioPreparado.h"

#include <QString>

#include <optional>

class TdmFastReport;

// Where a template's text is wrong: the line and column (1-based, 0 when the text parsed but does not make a
// template or does not lay out) and why.
struct ErroProjeto {
    int linha = 0, coluna = 0;
    QString mensagem;
    QString texto() const;   // "Linha 3, coluna 14: ..." or the message alone
};

// The designer's work on the module's template: the template as its own indented JSON text, each edit parsed and
// laid out on the module's current data (the first pages kept for the preview), the last good one saved.
class ProjetoRelatorio {
public:
    explicit ProjetoRelatorio(TdmFastReport& modulo);

    const QString& texto() const { return m_texto; }
    // Takes an edited text: true when it parses and lays out; then it becomes the module's template and the preview
    // shows it. Otherwise the module keeps the last good template and erro() says where and why.
    bool aplicar(const QString& texto);
    const std::optional<ErroProjeto>& erro() const { return m_erro; }
    const RelatorioPreparado& previa() const { return m_previa; }
    // The module's save (its dialogs); refused while the text has an error. The code saved, 0 when none.
    int salvar();

    static constexpr int kPaginasPrevia = 2;

private:
    TdmFastReport& m_modulo;
    QString m_texto;
    std::optional<ErroProjeto> m_erro;
    RelatorioPreparado m_previa;
};
