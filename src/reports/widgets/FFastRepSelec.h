#pragma once
#include "reports/ListaRelatorios.h"

#include <QDialog>

class QTableWidget;

// "Relatórios disponíveis": the screen's reports; "Imprimir" or a double click gives the row's code, "Fechar" 0.
class TfrmFastRepSelec : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFastRepSelec(const QVector<LinhaRelatorio>& lista, QWidget* parent = nullptr);
    int codigoEscolhido() const { return m_codigo; }
    QTableWidget* dbgRelatorios() const { return m_grade; }

private:
    void escolher(int linha);

    QVector<LinhaRelatorio> m_lista;
    QTableWidget* m_grade;
    int m_codigo = 0;
};
