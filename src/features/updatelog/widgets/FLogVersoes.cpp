/*
 * Builds the release-notes window: a grid of notes with the versions the program lacks coloured by
 * a delegate, an HTML pane for the current note, and a description filter. The constructor lays
 * everything out and then calls `buscarNotas`, which fetches on a detached thread and posts the
 * result back to the window's thread through a shared Entrega record. The destructor clears that
 * record under its mutex, so a late answer finds no window. `receberResposta` loads the notes, or
 * reports the error and closes, then emits `buscaTerminada`. Sorting, row changes and filtering
 * all end in `mostrarNota`, which reads the record set's current row.
 */
#include "FLogVersoes.h"

#include "platform/dataset/RecordSetModel.h"
#include "platform/ui/ErroPadrao.h"
#include "routines/VersaoArquivo.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// Versions the program lacks in light red with black text; selected, in blue with white text. Set where the cell's
// option is made: the base paint makes it anew from the model, which would drop a background given to paint().
class DelegateVersoes : public QStyledItemDelegate
{
public:
    DelegateVersoes(RecordSet& notas, int release, QObject* parent)
        : QStyledItemDelegate(parent), m_notas(notas), m_release(release) {}

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        // The base option is built first, so the colours set below replace the ones taken from the
        // model.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const int versao = m_notas.valueAt(indice.row(), m_notas.fieldIndex(QStringLiteral("VERSAO"))).toInt();
        // A release of -1 means unknown, so nothing is marked; with release 120, a row of version
        // 121 is coloured and one of version 120 is not.
        if (m_release < 0 || !LogVersoes::naoInstalada(versao, m_release))
            return;
        opcao->backgroundBrush = QColor(255, 128, 128);
        opcao->palette.setColor(QPalette::Text, Qt::black);
        // The selection colours are set too, so a marked row looks different from the default
        // selection when it is selected.
        opcao->palette.setColor(QPalette::Highlight, QColor(0, 128, 255));
        opcao->palette.setColor(QPalette::HighlightedText, Qt::white);
    }

private:
    RecordSet& m_notas;
    int m_release;
};

// Wraps one widget in a titled group box; the box takes the widget through its layout.
QGroupBox* grupo(const QString& titulo, QWidget* conteudo)
{
    auto* caixa = new QGroupBox(titulo);
    auto* layout = new QVBoxLayout(caixa);
    layout->addWidget(conteudo);
    return caixa;
}

} // namespace

int TfrmLogVersoes::releaseDoPrograma()
{
    try {
        // A file carrying no release raises EVersaoArquivo, which maps to -1 so the window marks
        // nothing; other exceptions pass through.
        return releaseArquivo(QCoreApplication::applicationFilePath());
    } catch (const EVersaoArquivo&) {
        return -1;
    }
}

TfrmLogVersoes::TfrmLogVersoes(QWidget* dono, const QString& caminhoDono, const QString& nomeTela,
                               const QString& usuario, const QString& codEmpresa, int releasePrograma)
    : TfMdiChild(dono, caminhoDono + QStringLiteral("/Log Alteracoes"), nullptr), m_usuario(usuario),
      m_codEmpresa(codEmpresa)
{
    setObjectName(QStringLiteral("frmLogVersoes"));
    setWindowTitle(QStringLiteral("Atualização do Aplicativo - Log de Versões"));
    // The window owns the model, which shows three columns of the notes' record set.
    m_modelo = new RecordSetModel(&m_log.notas(), this);
    m_modelo->setColumns({QStringLiteral("VERSAO"), QStringLiteral("DATA"), QStringLiteral("EMPRESA")},
                         {QStringLiteral("Versão"), QStringLiteral("Data"), QStringLiteral("Empresa")});
    m_grade = new QTableView;
    m_grade->setModel(m_modelo);
    m_grade->setItemDelegate(new DelegateVersoes(m_log.notas(), releasePrograma, m_grade));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 1 is DATA.
    m_grade->setColumnWidth(1, 88);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // Indexed by header section, in the same order as the columns given to the model, so a
        // click sorts by the clicked column.
        static const char* const campos[] = {"VERSAO", "DATA", "EMPRESA"};
        m_log.notas().setIndexFieldNames(QString::fromLatin1(campos[coluna]));
        mostrarNota();
    });
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid())
            m_log.notas().setRecNo(atual.row() + 1);
        mostrarNota();
    });
    m_descricao = new QTextBrowser;

    m_edtFiltro = new QLineEdit;
    connect(m_edtFiltro, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int posicao = m_edtFiltro->cursorPosition();
        // setText moves the cursor to the end, so the position is saved and restored; setText does
        // not emit textEdited, so this handler does not run again.
        m_edtFiltro->setText(texto.toUpper());
        m_edtFiltro->setCursorPosition(posicao);
    });
    auto* filtrar = new QPushButton(QStringLiteral("Filtrar"));
    connect(filtrar, &QPushButton::clicked, this, &TfrmLogVersoes::btnFiltrarClick);
    auto* filtro = new QGroupBox(QStringLiteral(" Filtrar Resultado "));
    auto* linhaFiltro = new QHBoxLayout(filtro);
    linhaFiltro->addWidget(new QLabel(QStringLiteral("Descrição da Atualização")));
    linhaFiltro->addWidget(m_edtFiltro, 1);
    linhaFiltro->addWidget(filtrar);

    auto* aviso = new QLabel(QStringLiteral("* As versões marcadas em vermelho, não estão valendo para esse sistema. "
                                            "Atualize o Sistema clicando em SISTEMA>ATUALIZAR APLICATIVO."));
    aviso->setStyleSheet(QStringLiteral("color: red"));
    aviso->setWordWrap(true);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"));
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(aviso, 1);
    rodape->addWidget(fechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo(QStringLiteral("Atualizações * "), m_grade), 1);
    layout->addWidget(grupo(QStringLiteral("Descrição da Atualização"), m_descricao), 1);
    layout->addWidget(filtro);
    layout->addLayout(rodape);
    // Fixed: a window manager draws no resize strip under it.
    setFixedSize(720, 560);
    // Clears the pane before any note has arrived.
    mostrarNota();
    buscarNotas(nomeTela);
}

// The window the fetching thread answers to; cleared when the window goes, so a late answer is dropped.
struct TfrmLogVersoes::Entrega
{
    std::mutex mutex;
    TfrmLogVersoes* janela = nullptr;
};

TfrmLogVersoes::~TfrmLogVersoes()
{
    // Takes the same mutex as the thread's delivery, so the thread either queues its call before
    // the pointer is cleared or finds it null; a call already queued with the window as context is
    // dropped by Qt when the window is deleted.
    std::lock_guard<std::mutex> trava(m_entrega->mutex);
    m_entrega->janela = nullptr;
}

void TfrmLogVersoes::buscarNotas(const QString& nomeTela)
{
    // Set before the thread starts, so `buscando` is true at once.
    m_buscando = true;
    m_descricao->setPlaceholderText(QStringLiteral("Consultando o serviço de atualizações..."));
    // A fresh record for each fetch; the thread keeps its own shared reference, so the record
    // lives on after the window if the thread is still running.
    m_entrega = std::make_shared<Entrega>();
    m_entrega->janela = this;
    // The request has its own time limits; the window neither waits for it nor outlives it.
    std::thread([entrega = m_entrega, nomeTela] {
        QByteArray resposta;
        QString erro;
        try {
            resposta = LogVersoes::buscar(nomeTela);
        } catch (const std::exception& e) {
            // The exception's text becomes the error string, which travels to the window's thread
            // as a value.
            erro = QString::fromUtf8(e.what());
        }
        std::lock_guard<std::mutex> trava(entrega->mutex);
        // Queued, so `receberResposta` runs on the window's thread with its own copies of the
        // bytes and the error.
        if (TfrmLogVersoes* janela = entrega->janela)
            QMetaObject::invokeMethod(
                janela, [janela, resposta, erro] { janela->receberResposta(resposta, erro); }, Qt::QueuedConnection);
    }).detach();
}

void TfrmLogVersoes::receberResposta(const QByteArray& resposta, const QString& erro)
{
    m_buscando = false;
    m_descricao->setPlaceholderText(QString());
    // An error from the thread is rethrown inside the wrapper so it is reported the same way as a
    // parse failure.
    const bool listadas = executarMostrandoErro([&] {
        if (!erro.isEmpty())
            throw std::runtime_error(erro.toStdString());
        m_log.carregarResposta(resposta, m_usuario, m_codEmpresa);
    });
    // On failure the window closes; `buscaTerminada` is emitted either way.
    if (listadas)
        mostrarNota();
    else
        close();
    emit buscaTerminada();
}

void TfrmLogVersoes::mostrarNota()
{
    // Cleared first, so a note never shows over the previous one's remains.
    m_descricao->setHtml(QString());
    // An empty record set, for example when the filter matches nothing, leaves the pane blank.
    if (!m_log.notas().isEmpty())
        m_descricao->setHtml(m_log.notas().asString(QStringLiteral("DESCRICAO")));
}

void TfrmLogVersoes::btnFiltrarClick()
{
    // The pane is then redrawn from whatever row the record set is on after filtering.
    m_log.filtrar(m_edtFiltro->text());
    mostrarNota();
}
