#include "framework/widgets/FParametrosTela.h"

#include "framework/widgets/AcoesMenuTela.h"
#include "framework/widgets/FMdiChild.h"
#include "platform/ui/ErroPadrao.h"
#include "platform/ui/MessageBoxes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Coluna { cGrupo, cNome, cDescricao, cTipo, cValores, cValor, kColunas };

QString nomeDoTipo(TParametro::Tipo tipo)
{
    switch (tipo) {
    case TParametro::Inteiro: return QStringLiteral("Inteiro");
    case TParametro::SimNao: return QStringLiteral("Sim/Não");
    case TParametro::Lista: return QStringLiteral("Lista");
    case TParametro::Texto: break;
    }
    return QStringLiteral("Texto");
}

QTableWidgetItem* celulaFixa(const QString& texto)
{
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setToolTip(texto);
    return item;
}

// The value's editor: a choice for lists and yes/no (a value outside the choices is kept and shown), text otherwise.
QWidget* editorDoValor(const TParametro& p)
{
    if (p.tipo == TParametro::Lista || p.tipo == TParametro::SimNao) {
        auto* escolha = new QComboBox;
        escolha->addItem(QString());
        escolha->addItems(p.ValoresPermitidos);
        if (escolha->findText(p.Valor) < 0)
            escolha->addItem(p.Valor);
        escolha->setCurrentText(p.Valor);
        return escolha;
    }
    return new QLineEdit(p.Valor);
}

} // namespace

TfrmParametrosTela::TfrmParametrosTela(TSistema& sistema, const QString& nomeTela, const QString& caminho,
                                       QWidget* parent)
    : QDialog(parent), m_sistema(sistema), m_parametros(parametrosDaTela(nomeTela))
{
    setObjectName(QStringLiteral("frmParametrosTela"));
    setWindowTitle(QStringLiteral("Parâmetros da Tela - %1").arg(caminho));
    resize(900, 360);
    executarMostrandoErro([this] {
        for (TParametro& p : m_parametros)
            p.Ler(m_sistema);
    });

    grdParametros = new QTableWidget(int(m_parametros.size()), kColunas, this);
    grdParametros->setObjectName(QStringLiteral("grdParametros"));
    grdParametros->setHorizontalHeaderLabels({QStringLiteral("Grupo"), QStringLiteral("Parâmetro"),
                                              QStringLiteral("Descrição"), QStringLiteral("Tipo"),
                                              QStringLiteral("Valores permitidos"), QStringLiteral("Valor")});
    grdParametros->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    for (int linha = 0; linha < m_parametros.size(); ++linha) {
        const TParametro& p = m_parametros[linha];
        grdParametros->setItem(linha, cGrupo, celulaFixa(p.Grupo));
        grdParametros->setItem(linha, cNome, celulaFixa(p.Nome));
        grdParametros->setItem(linha, cDescricao, celulaFixa(p.Descricao));
        grdParametros->setItem(linha, cTipo, celulaFixa(nomeDoTipo(p.tipo)));
        grdParametros->setItem(linha, cValores, celulaFixa(p.ValoresPermitidos.join(QStringLiteral(" | "))));
        grdParametros->setCellWidget(linha, cValor, editorDoValor(p));
    }
    // Every column but the description as wide as its title or its widest text, so no title shows cut.
    for (int coluna = 0; coluna < kColunas; ++coluna)
        if (coluna != cDescricao)
            grdParametros->resizeColumnToContents(coluna);

    auto* layout = new QVBoxLayout(this);
    if (m_parametros.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("Nenhum parâmetro declarado para esta tela."), this));
    layout->addWidget(grdParametros);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* gravar = botoes->addButton(QStringLiteral("Gravar"), QDialogButtonBox::ApplyRole);
    gravar->setObjectName(QStringLiteral("btnGravar"));
    layout->addWidget(botoes);
    connect(gravar, &QPushButton::clicked, this, &TfrmParametrosTela::Gravar);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString TfrmParametrosTela::valorMostrado(int linha) const
{
    QWidget* editor = grdParametros->cellWidget(linha, cValor);
    if (auto* escolha = qobject_cast<QComboBox*>(editor))
        return escolha->currentText();
    return static_cast<QLineEdit*>(editor)->text();
}

bool TfrmParametrosTela::Gravar()
{
    QList<TParametro> novos = m_parametros;
    for (int linha = 0; linha < novos.size(); ++linha) {
        novos[linha].Valor = valorMostrado(linha);
        const QString invalido = novos[linha].Invalido();
        if (!invalido.isEmpty()) {
            MessageBoxes::current().erro(invalido);
            return false;
        }
    }
    return executarMostrandoErro([&] {
        for (int linha = 0; linha < novos.size(); ++linha) {
            novos[linha].Gravar(m_sistema);
            m_parametros[linha] = novos[linha];
        }
    });
}

void registrarParametrosTelaNoMenu()
{
    registrarAcaoMenuTela(EntradaMenuTela::mmParametro, [](TfMdiChild& tela) {
        if (!tela.SistemaDaTela())
            return;
        TfrmParametrosTela editor(*tela.SistemaDaTela(), tela.objectName().toUpper(),
                                  tela.CaminhoTela + QStringLiteral("/Parametros"), &tela);
        editor.exec();
    });
}
