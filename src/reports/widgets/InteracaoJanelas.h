#pragma once
#include "reports/InteracaoRelatorios.h"

class QWidget;

// The report module's windows for real: the report list, the preview, the print dialog, the save dialogs and the
// designer, all modal over `pai`.
class InteracaoJanelas : public InteracaoRelatorios {
public:
    explicit InteracaoJanelas(QWidget* pai = nullptr) : m_pai(pai) {}

    int escolherRelatorio(const QVector<LinhaRelatorio>& lista) override;
    void visualizar(TdmFastReport& modulo, const RelatorioPreparado& relatorio) override;
    bool dialogoImpressao(QString& impressora) override;
    OpcaoSalvar opcaoSalvar() override;
    QString pedirDescricao(const QString& atual, const std::function<bool(const QString&)>& aceitar) override;
    void projetar(TdmFastReport& modulo) override;

private:
    QWidget* m_pai;
};
