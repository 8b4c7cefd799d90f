#pragma once
#include "reports/ProjetoRelatorio.h"

#include <QDialog>

class PaginaPreview;
class QLabel;
class QPlainTextEdit;
class QTimer;
class TdmFastReport;

// The template designer: the template's JSON text on the left, its first pages laid out on the current data on
// the right, redone a moment after each edit; an error names its line and column (and the editor marks the line),
// a template that does not lay out says which band and object. "Salvar" runs the module's save.
class TfrmProjetarRelatorio : public QDialog {
    Q_OBJECT
public:
    TfrmProjetarRelatorio(TdmFastReport& modulo, QWidget* parent = nullptr);
    QPlainTextEdit* editor() const { return m_editor; }
    // The edited text applied now (the timer does it after a pause in typing).
    void aplicar();
    const ProjetoRelatorio& projeto() const { return m_projeto; }

    // "Fechar" (and Esc): edits not saved are discarded only when the user confirms.
    void reject() override;

private:
    void salvar();
    // A double click on a report object of the preview: the sort page, when the user may re-sort.
    void reordenar(int item);

    TdmFastReport& m_modulo;
    ProjetoRelatorio m_projeto;
    QPlainTextEdit* m_editor;
    QLabel* m_lblErro;
    QVector<PaginaPreview*> m_paginas;
    QTimer* m_espera;
    QString m_textoSalvo;   // the text as opened or last saved
};
