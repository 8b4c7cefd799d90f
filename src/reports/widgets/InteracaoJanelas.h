#pragma once
#include "reports/InteracaoRelatorios.h"

#include <memory>

class ProgressoTerminal;
class QProgressDialog;
class QWidget;

// The report module's windows for real: the report list, the preview, the print dialog, the save dialogs and the
// designer, all modal over `pai`.
class InteracaoJanelas : public InteracaoRelatorios {
public:
    explicit InteracaoJanelas(QWidget* pai = nullptr);
    ~InteracaoJanelas() override;

    int escolherRelatorio(const QVector<LinhaRelatorio>& lista) override;
    void visualizar(TdmFastReport& modulo, const RelatorioPreparado& relatorio) override;
    bool dialogoImpressao(QString& impressora) override;
    // A progress window with "Cancelar" over `pai` (and the progress line on a terminal) while batches print.
    bool progressoLotes(int feitos, int total) override;
    OpcaoSalvar opcaoSalvar() override;
    QString pedirDescricao(const QString& atual, const std::function<bool(const QString&)>& aceitar) override;
    void projetar(TdmFastReport& modulo) override;

private:
    QWidget* m_pai;
    std::unique_ptr<QProgressDialog> m_progresso;
    std::unique_ptr<ProgressoTerminal> m_progressoTerminal;
};
