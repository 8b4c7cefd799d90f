#pragma once
#include "framework/widgets/FMdiChild.h"

class BannerAjustado;
class QLabel;
class QLineEdit;
class QListWidget;
class JanelaPedidoConf;
class QTableView;
class RecordSetModel;
class TKSButton;
class TelaConferencia;

// The check screen's widgets: the tracking and unit-box fields, the order panel, the item and scan grids and the
// banner. Every key and click is forwarded to the screen logic, and its state is shown back. The scan fields
// handle Enter themselves.
class TfrmConferencia : public TfMdiChild
{
    Q_OBJECT
public:
    // The main window passes "Varnek.exe" as the screen's path.
    explicit TfrmConferencia(TelaConferencia& tela, const QString& caminhoTela = {}, QWidget* parent = nullptr);

    QLineEdit* edtRastNfe() const { return m_edtRastNfe; }
    QLineEdit* edtCxUnit() const { return m_edtCxUnit; }
    BannerAjustado* lblErro() const { return m_lblErro; }
    // What is being printed, and the prints pending (failed or never produced) with their reasons.
    QLabel* lblImpressao() const { return m_lblImpressao; }
    QListWidget* lstPendentes() const { return m_lstPendentes; }
    QLabel* lblVolumes() const { return m_lblVolumes; }
    QTableView* dbgItens() const { return m_dbgItens; }

signals:
    void fecharSolicitado();
    void consultarPedidosConferidos();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool FormKeyDown(QKeyEvent* tecla) override;

private:
    // "F3 - Fechar": asks first when an order is in the middle.
    void btnFecharClick();
    // The enabled scan field takes the focus with its whole text selected: the next scan replaces the last one.
    void focarLeitura();
    QLineEdit* campoHabilitado() const;
    // A key typed while the screen is minimized to its tile, into the main window: the screen comes back and the
    // key goes to its scan field. False when the key is not for the screen.
    bool lerMinimizada(QObject* destino, QKeyEvent* tecla);
    void mostrarCampos();
    void mostrarBanner();
    void mostrarLeitura(bool aguardandoPedido, bool selecionarRastreio);
    void mostrarImpressoes();
    // The pending print chosen in the list (the oldest when none is), or -1 when the list is empty.
    int pendenteEscolhida() const;

    TelaConferencia& m_tela;
    QLineEdit* m_edtRastNfe;
    QLineEdit* m_edtCxUnit;
    QLineEdit *m_edtPedido, *m_edtPedEcom, *m_edtCliente, *m_edtTransp, *m_edtVolume, *m_edtPares;
    QLineEdit *m_edtProduto, *m_edtPadron, *m_edtMarca, *m_edtTam;
    QTableView* m_dbgItens;
    QTableView* m_dbgMensagens;
    RecordSetModel* m_modeloItens;
    RecordSetModel* m_modeloMensagens;
    BannerAjustado* m_lblErro;
    QLabel* m_lblVolumes;
    QLabel* m_lblImpressao;
    QListWidget* m_lstPendentes;
    TKSButton *m_btConsultaPedConf, *m_btnDesistir, *m_btnFechar;
    TKSButton *m_btnReimprimir, *m_btnDispensar;
    JanelaPedidoConf* m_janelaPedidoConf;
};
