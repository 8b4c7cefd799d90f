#pragma once
#include "check/PedidosConferidos.h"

#include <QObject>

class CampoData;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class RecordSetModel;
class TKSButton;
class TKSDesignPanel;
class TKSPanelForm;
class TelaConferencia;

// The check screen's checked-orders window: the design panel pfPedidoConf_Panel with the filters, the buttons
// "Pesquisar" and "Fechar" and the grid dbgPedConf, shown as a modal window by the panel form pfPedidoConf.
// Every showing starts with empty filters and no rows. The tracking/key field takes a tracking code or a key, typed
// or scanned (Enter searches); each order shows when its label and document were sent, or "pendente", and the list
// can be kept to the orders with a print pending. Under the grid, the shift figures of the list (or that nothing was
// found); the selected order's label and document can be printed again from here. Escape closes it.
class JanelaPedidoConf : public QObject
{
    Q_OBJECT
public:
    // `tela` is the screen the panel is laid out on and owns the window; `conferencia` its logic (its connection,
    // its printers).
    JanelaPedidoConf(QWidget* tela, TelaConferencia& conferencia);
    ~JanelaPedidoConf() override;

    // "Consultar Pedidos Conferidos": shows the window; returns when it is closed.
    void btConsultaPedConfClick();

    TKSPanelForm* pfPedidoConf() const { return m_pfPedidoConf; }
    CampoData* dtConfIni() const { return m_dtConfIni; }
    CampoData* dtConfFim() const { return m_dtConfFim; }
    QLineEdit* edPedEcommerce() const { return m_edPedEcommerce; }
    QLineEdit* edChaveNFe() const { return m_edChaveNFe; }
    QCheckBox* chkPendentes() const { return m_chkPendentes; }
    TKSButton* btPesquisaPedConf() const { return m_btPesquisaPedConf; }
    TKSButton* btFecharPedConf() const { return m_btFecharPedConf; }
    TKSButton* btReimprimirEtiqueta() const { return m_btReimprimirEtiqueta; }
    TKSButton* btReimprimirDanfe() const { return m_btReimprimirDanfe; }
    QLabel* lblFigurasTurno() const { return m_lblFigurasTurno; }
    QTableView* dbgPedConf() const { return m_dbgPedConf; }
    PedidosConferidos& pesquisa() { return m_pesquisa; }

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    void montarPainel(TKSDesignPanel* painel);
    void montarGrade();
    void pfPedidoConfShow();
    void btPesquisaPedConfClick();
    void btFecharPedConfClick();
    void reimprimir(void (TelaConferencia::*reimpressao)(const QString&));
    void mostrarFiguras();
    // Whether the date field holds nothing or a real date; a broken date is told to the operator.
    bool dataAceita(const CampoData* campo);
    // The prints the completion sends by the screen's print mode: a missing stamp of one of them is pending.
    bool etiquetaDevida() const;
    bool documentoDevido() const;

    TelaConferencia& m_conferencia;
    PedidosConferidos m_pesquisa;
    TKSPanelForm* m_pfPedidoConf;
    CampoData* m_dtConfIni;
    CampoData* m_dtConfFim;
    QLineEdit* m_edPedEcommerce;
    QLineEdit* m_edChaveNFe;
    QCheckBox* m_chkPendentes;
    TKSButton* m_btPesquisaPedConf;
    TKSButton* m_btFecharPedConf;
    TKSButton* m_btReimprimirEtiqueta;
    TKSButton* m_btReimprimirDanfe;
    QLabel* m_lblFigurasTurno;
    QTableView* m_dbgPedConf;
    RecordSetModel* m_modelo;
};
