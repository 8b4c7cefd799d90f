#pragma once
#include "check/PedidosConferidos.h"

#include <QObject>

class CampoData;
class Connection;
class QLineEdit;
class QTableView;
class RecordSetModel;
class TKSButton;
class TKSDesignPanel;
class TKSPanelForm;

// The check screen's checked-orders window: the design panel pfPedidoConf_Panel with the filters, the buttons
// "Pesquisar" and "Fechar" and the grid dbgPedConf, shown as a modal window by the panel form pfPedidoConf.
// Every showing starts with empty filters and no rows.
class JanelaPedidoConf : public QObject
{
    Q_OBJECT
public:
    // `tela` is the screen the panel is laid out on and owns the window; `conexao` is the screen's connection.
    JanelaPedidoConf(QWidget* tela, Connection* conexao);
    ~JanelaPedidoConf() override;

    // "Consultar Pedidos Conferidos": shows the window; returns when it is closed.
    void btConsultaPedConfClick();

    TKSPanelForm* pfPedidoConf() const { return m_pfPedidoConf; }
    CampoData* dtConfIni() const { return m_dtConfIni; }
    CampoData* dtConfFim() const { return m_dtConfFim; }
    QLineEdit* edPedEcommerce() const { return m_edPedEcommerce; }
    QLineEdit* edChaveNFe() const { return m_edChaveNFe; }
    TKSButton* btPesquisaPedConf() const { return m_btPesquisaPedConf; }
    TKSButton* btFecharPedConf() const { return m_btFecharPedConf; }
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
    // Whether the date field holds nothing or a real date; a broken date is told to the operator.
    bool dataAceita(const CampoData* campo);

    PedidosConferidos m_pesquisa;
    TKSPanelForm* m_pfPedidoConf;
    CampoData* m_dtConfIni;
    CampoData* m_dtConfFim;
    QLineEdit* m_edPedEcommerce;
    QLineEdit* m_edChaveNFe;
    TKSButton* m_btPesquisaPedConf;
    TKSButton* m_btFecharPedConf;
    QTableView* m_dbgPedConf;
    RecordSetModel* m_modelo;
};
