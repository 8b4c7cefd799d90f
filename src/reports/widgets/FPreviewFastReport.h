#pragma once
#include "framework/KSImageList.h"
#include "reports/NavegacaoPreview.h"
#include "reports/RelatorioPreparado.h"

#include <QDialog>

class PaginaPreview;
class QLabel;
class QLineEdit;
class QSpinBox;
class TdmFastReport;

// "Visualização do Relatório": the prepared report page by page, zoom, find, e-mail, and print what it shows (in
// batches of "Qtde Páginas por Impressão" when the report runs over a dataset); the window stays open and says what
// went out, or why nothing did.
class TfrmPreviewFastReport : public QDialog {
    Q_OBJECT
public:
    TfrmPreviewFastReport(TdmFastReport& modulo, const RelatorioPreparado& relatorio, QWidget* parent = nullptr);
    const NavegacaoPreview& navegacao() const { return m_navegacao; }

private:
    // A button of the bar; with `imagem` it shows that picture of the preview's own list.
    QPushButton* botao(const QString& nome, const QString& texto, void (TfrmPreviewFastReport::*acao)(),
                       const char* imagem = nullptr);
    void mostrar();
    void primeira();
    void anterior();
    void proxima();
    void ultima();
    void aumentarZoom();
    void diminuirZoom();
    void localizar();
    void sairQtde();
    void imprimir();
    void enviarEmail();

    TdmFastReport& m_modulo;
    TKSImageList m_imagens;   // before the buttons that show its pictures
    RelatorioPreparado m_relatorio;
    NavegacaoPreview m_navegacao;
    PaginaPreview* m_pagina;
    QLabel* m_lblPagina;
    QLineEdit* m_edtLocalizar;
    QSpinBox* m_edtQtde;
    QLabel* m_lblSituacao;   // what the last print did
};
