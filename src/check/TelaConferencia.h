#pragma once
#include "check/Banner.h"
#include "check/DiarioConferencia.h"
#include "check/DonosDasCaixas.h"
#include "check/RelogioServidor.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class ExecutorImpressao;
class Query;
class ReadTransaction;
class RecordSet;
class TSistema;
class Tones;
class ImpressaoDocumento;

// The check screen without its widgets: the order lookup, the unit-box scans, completion and the print dispatch,
// and the state the widgets show (field texts, which scan field is enabled, the banner). The widget class and the
// headless replay both drive it.
class TelaConferencia : public QObject
{
    Q_OBJECT
public:
    enum ModoImpressao { miNenhum = 0, miEtiqueta = 1, miDocumento = 2, miEtiquetaDocumento = 3 };

    // Texts of the screen's edit fields.
    struct Campos
    {
        // What the scan fields accept: a longer scan is cut there, in the window and in the replay alike.
        static constexpr int tamanhoRastNfe = 45;
        static constexpr int tamanhoCxUnit = 20;

        QString edtRastNfe, edtCxUnit;
        QString edtPedido, edtPedEcom, edtCliente, edtTransp, edtVolume, edtPares;
        QString edtProduto, edtPadron, edtMarca, edtTam;
    };

    TelaConferencia(TSistema& sistema, Tones& tons, QObject* parent = nullptr);
    ~TelaConferencia() override;

    TSistema& sistema() const { return m_sistema; }

    // Creation: binds the statements and reads the configuration. A failure to read it ends the reading there
    // (the settings not yet read keep their initial values) and goes to the caller.
    void FormCreate();
    void FormShow();

    // Keys (Enter on a scan field, F2, F3).
    void edtRastNfeKeyDown();
    void edtCxUnitKeyDown();
    void btnDesistirClick();

    bool PesquisarPedido();
    void CarregarItens();
    bool PedidoClienteNaoEmbarcado(const QString& pedidoCliente, const QString& pedidoVenda);
    void ConferirCaixaUnitaria();
    void RegistrarMensagem(const QString& codigo, const QString& mensagem, const QString& resultado);
    // The check stamp `data`, with shipment registration on the shipment row of the loaded order, and the print date
    // of `primeiraImpressao` (ETIQUETA, DOCUMENTO or none: the first print due), in one transaction: all or none.
    // False when the order was already stamped (another station completed it meanwhile): nothing is written. A
    // database error throws and leaves the order unchecked.
    bool GravarConferencia(const QString& pedidoVenda, const QDateTime& data, const QString& primeiraImpressao);
    void GravarDtImpEtiqueta(const QVariant& filial, const QString& documento, const QString& serie);
    void GravarDtEmisDanfe(const QVariant& filial, const QString& documento, const QString& serie);
    // The prints due for the loaded order (ETIQUETA, DOCUMENTO) by the print mode.
    QStringList ImpressoesDevidas() const;
    // Hands the print steps of an order (its order-statement row in `pedido`) to the printing thread, after the
    // prints already there; each is journalled with its outcome. A failure is told in the red banner and listed
    // among the pending prints; `sucesso`, when given, is the banner once every step went out.
    void ImprimirDocumentos(const QString& pedidoVenda, const Query& pedido, const QStringList& passos,
                            const QString& sucesso = QString());
    // Waits for the prints handed to the printing thread and delivers their outcomes (the replay types its next
    // line after them). False when the program was asked to end meanwhile.
    bool AguardarImpressoes();

    // Prints of checked orders that failed or were never produced, oldest first: they stay listed, whatever is
    // scanned later, until reprinted successfully or dismissed. A restart lists them again from the journal.
    const QList<DiarioConferencia::ImpressaoPendente>& impressoesPendentes() const { return m_pendentes; }
    // What the printing thread is doing ("Imprimindo a etiqueta do pedido N…"), empty when it is idle.
    const QString& impressaoEmAndamento() const { return m_emAndamento; }
    // Reprints the pending print at `indice` of the list; it leaves the list when the reprint goes out.
    void ReimprimirPendente(int indice);
    // Takes the pending print at `indice` off the list on the operator's word, journalled.
    void DispensarPendente(int indice);

    void LimparMensagem();
    void MostrarSucesso(const QString& texto);
    void MostrarErro(const QString& texto);
    void AlternarLeitura(bool aguardandoPedido);
    void LimparPedido();
    void LimparCaixaUnitaria();
    void LimparConferencia();

    // At start: when the journal's last order was left in the middle and is still unchecked in the database, asks
    // whether to resume it (unless `semPerguntar`); resuming looks it up again and applies the journalled scans
    // without banners or tones, then shows one summary banner listing the scans now refused. An order this station
    // stamped but did not finish printing is offered for finishing ("Concluir o pedido N: falta imprimir ..."),
    // which runs only the prints not journalled. Declining journals the abandonment.
    void RetomarConferencia(bool semPerguntar);
    // Closing the station: journalled (an order left open stays resumable).
    void RegistrarFechamento();
    // At start: a station whose tones cannot be heard says so in the message list (without banner or journal) and
    // gives the text for standard error; empty when the tones play.
    QString VerificarSom();

    // The checked-orders window's reprints of an order: the same label bytes to the port Parametros.ini names now
    // (a port fixed after a failed print is used without a restart, and by the completions after it), or the same
    // document through the same report, on the printing thread; a failure is a failed print like the first one's
    // (banner, pending list). No date in the database changes: the print stamps keep the first print; the journal
    // keeps the reprint.
    void ReimprimirEtiqueta(const QString& pedidoVenda);
    void ReimprimirDanfe(const QString& pedidoVenda);

    // State shown by the widgets.
    Campos campos;
    const Banner& banner() const { return m_banner; }
    bool aguardandoPedido() const { return m_aguardandoPedido; }
    // How far the loaded order is, in unit boxes: "N de M volumes" (kits count their components); empty when no
    // order is loaded.
    QString volumesConferidos() const;
    RecordSet& cdsItens() { return *m_cdsItens; }
    RecordSet& cdsConfCxUnit() { return *m_cdsConfCxUnit; }
    const Query& sqlPed() const { return *m_sqlPed; }

    // Configuration read at creation.
    int FModoImpressao = miNenhum;
    int FCodRelatorio = 0;
    QString FPortaImpressao;
    QString FGerarDupXmlAVista;
    bool FBiparEmbarque = false;
    bool FValidarPedidoCliente = false;

    // Document printing (built by the report module); without it the operator is told printing is not available.
    void definirImpressaoDocumento(ImpressaoDocumento* impressao) { m_impressaoDocumento = impressao; }
    // The scan journal: without one given before FormCreate, this workstation's in the installation folder;
    // nullptr turns it off.
    void definirDiario(std::unique_ptr<DiarioConferencia> diario);

signals:
    void camposAlterados();
    void bannerAlterado();           // emitted before the tones play, so the widget can repaint first
    void leituraAlternada(bool aguardandoPedido, bool selecionarRastreio);
    void impressoesAlteradas();      // the print under way or the pending list changed

private:
    // The prints of one order handed to the printing thread, the first of the queue being printed.
    struct LoteImpressao
    {
        QString pedido;
        QVariantMap linha;          // the order statement's row
        QStringList passos;         // ETIQUETA, DOCUMENTO: the steps not run yet
        bool reimpressao = false;
        QString sucesso;            // the banner once every step went out
        QString erroEtiqueta, erroDocumento;
        // The completion wrote the first step's print date, and journalled it as about to be sent too when the
        // printing thread was free: neither is done again when it is handed over.
        bool primeiroDatado = false, primeiroAnunciado = false;
    };

    void mostrar(Banner::Tipo tipo, const QString& texto);
    // The message list: every banner's text with its time (and the code, for a unit-box scan).
    void anotarMensagem(const QString& codigo, const QString& texto);
    void despacharImpressao();
    void impressaoTerminada(const QString& erro);
    void registrarResultado(LoteImpressao& lote, const QString& passo, const QString& erro);
    void terminarLote();
    void reimprimir(const QString& pedidoVenda, const QString& passo);
    // Completes the order: `caixa`, the journal entry of the scan that led here, goes to the journal with the stamp's
    // announcement, and `mostrarCaixa` (when given) then shows that scan's banner.
    void concluirPedido(const DiarioConferencia::Entrada& caixa, const std::function<void()>& mostrarCaixa);
    // Every unit of the loaded order counted: its completion is due (or failed and may be tried again).
    bool conclusaoPendente() const;
    // Completes the order; a database failure leaves it on the screen with a banner saying how to try again.
    void tentarConcluirPedido(const DiarioConferencia::Entrada& caixa, const std::function<void()>& mostrarCaixa);
    // A unit-box scan's banner, its field emptied.
    void mostrarCaixa(const QString& resultado, const QString& mensagem);
    // The prints `passos` of a stamped order, but those that may have gone out already (`incertas`, and those whose
    // print date the database holds, except `datada`, the one whose date came with the stamp).
    void concluirImpressao(const QString& pedidoVenda, QStringList passos, QStringList incertas, const QString& datada,
                           bool semPerguntar);
    // ETIQUETA, DOCUMENTO: the prints of the order (its order-statement row) whose stamp the database holds.
    QStringList impressoesJaEmitidas(const Query& pedido);
    // Settles the completions in doubt, oldest first, while the database answers: one whose stamp the database holds
    // is this station's, and its prints run (without asking when `semPerguntar`); one without it is dropped. True
    // when the order on the screen was settled as checked: the action that asked is spent on it.
    bool resolverConclusoesEmDuvida(bool semPerguntar);
    void recusarConferidoPorOutraEstacao(const QString& pedidoVenda);
    static QString mensagemJaConferido(const QString& pedidoVenda, const QVariant& conferidoEm);
    QString valorPed(const char* coluna) const;
    // Runs the lookup's block for the scanned code and hands its rows to the statements it wraps.
    void pesquisar(const QString& codigo);
    // The check stamp of a sales order as the database holds it now (null: unchecked or no such order).
    QVariant lerDtConf(const QString& pedidoVenda);
    // The order statement's row of a sales order (empty when there is none).
    std::unique_ptr<Query> pedidoParaReimpressao(const QString& pedidoVenda);
    // The label port as Parametros.ini names it now ([ETIQUETAS] PORTA_IMPRESSAO, LPT1 when absent).
    static QString portaImpressaoConfigurada();
    // A journal entry of the order on the screen.
    DiarioConferencia::Entrada entradaDoDiario(const char* evento, const QString& resultado, const QString& mensagem,
                                               const QString& leitura = QString()) const;
    void registrarNoDiario(const char* evento, const QString& resultado, const QString& mensagem,
                           const QString& leitura = QString());
    // Entries that belong together, in one append and one flush.
    void registrarNoDiario(const QList<DiarioConferencia::Entrada>& entradas);
    void registrarDoPedido(const QString& pedidoVenda, const char* evento, const QString& resultado,
                           const QString& mensagem);

    TSistema& m_sistema;
    Tones& m_tons;
    Banner m_banner;
    bool m_aguardandoPedido = true;
    // The lookup's block, and the statements it wraps: they hold its rows, or run themselves when a label is too long
    // for the block (m_pesquisaCompleta false).
    std::unique_ptr<Query> m_sqlPesquisa, m_sqlPed, m_sqlPedEmb, m_sqlItens, m_sqlCod;
    bool m_pesquisaCompleta = false;
    RelogioServidor m_relogio;   // set by every lookup: the check stamp is read from it
    // The screen's reads share one read-only read-committed transaction for as long as it is open: no transaction
    // to start and commit per order (two round trips, and a header page write on the server). Each read still sees
    // what other stations committed when it runs, and such a transaction holds back neither the server's garbage
    // collection nor anyone's writes.
    std::unique_ptr<ReadTransaction> m_leituras;
    std::unique_ptr<RecordSet> m_cdsItens, m_cdsConfCxUnit;
    ImpressaoDocumento* m_impressaoDocumento = nullptr;
    std::unique_ptr<DiarioConferencia> m_diario;
    DonosDasCaixas m_donosDasCaixas;   // the order each box was counted for, from the journal
    bool m_diarioDefinido = false;   // given by definirDiario: FormCreate keeps it
    QString m_leitura;          // the unit-box text being checked, as typed
    bool m_reaplicando = false; // applying journalled scans again: no banners, no tones, nothing journalled twice
    // Completions whose transaction failed where it may have been committed all the same: settled at the next
    // scan, F2 or start.
    QList<DiarioConferencia::ConclusaoEmDuvida> m_conclusoesEmDuvida;
    QList<LoteImpressao> m_lotes;
    std::unique_ptr<ExecutorImpressao> m_executor;
    QList<DiarioConferencia::ImpressaoPendente> m_pendentes;
    QString m_emAndamento;
    bool m_encerrando = false;   // the screen is going away: outcomes are journalled, nothing more is printed
};
