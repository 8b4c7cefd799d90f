#pragma once
#include "reports/TdmFastReport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;

// A template's sort page "dpOrdenacao" as the module wires it: a double click moves a field between the available
// ("listDisp") and the chosen ("listSelec") ones, "sbUp"/"sbDown" move the chosen field, "sbOrdenarCamposDisp"
// sorts the available ones, "cbListaDB" picks the dataset, "cbOrdenarDecrescente" the direction.
class TfrmOrdenacao : public QDialog {
    Q_OBJECT
public:
    TfrmOrdenacao(TdmFastReport& modulo, const ControlesOrdenacao& controles, QWidget* parent = nullptr);
    ControlesOrdenacao confirmados() const;

private:
    void preencher(const ControlesOrdenacao& controles);
    void mover(QListWidgetItem* item);
    void deslocar(int passo);

    TdmFastReport& m_modulo;
    QComboBox* m_cbListaDB;
    QListWidget *m_listDisp, *m_listSelec;
    QCheckBox* m_cbOrdenarDecrescente;
};
