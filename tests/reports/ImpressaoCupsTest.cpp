// The check screen's document printing end to end: a real order completed on an embedded database, the DANFE built
// from the invoice's XML file in the branch folder and printed through a private CUPS scheduler whose default queue
// is a cups-pdf printer. The job's arrival is checked on the scheduler and in cups-pdf's output folder (its PDF
// passes through Ghostscript, so its text is checked on the PDF tests instead).
#include "reports/AplicacaoGrafica.h"

#include "check/ConferenciaFixture.h"
#include "check/DiarioConferencia.h"
#include "reports/ImpressaoDanfe.h"
#include "reports/InstalacaoDanfe.h"
#include "reports/TdmFastReport.h"
#include "support/AmostrasNFe.h"
#include "support/Cups.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

namespace {

const QString kChavePronto = QStringLiteral("35261212345678000199550010000010011000010015");
const QString kChaveKit = QStringLiteral("35261212345678000199550010000010091000010095");

class ImpressaoDocumentoCups : public ComAplicacaoGrafica, public ConferenciaFixture {
protected:
    void SetUp() override
    {
        ConferenciaFixture::SetUp();
        cups = std::make_unique<CupsTeste>();
        cups->adicionarFila(QStringLiteral("PDF"), QStringLiteral("cups-pdf:/"),
                            {QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")});
        cups->executar(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("PDF")});
        ASSERT_TRUE(QDir(xmls.path()).mkpath(QStringLiteral("202612")));
        executar(QStringLiteral("update FILIAL set EMISNOTA_DIR_NFE_FI = '%1' where COD_FI = 1").arg(xmls.path()));
        impressao = std::make_unique<ImpressaoDanfe>(*sistema);
        codigo = instalarModeloDanfe(*sistema->Conexao);
        parametro("CONF_ITENS_PEDIDO", "CODRELATORIO_A_IMPRIMIR", QString::number(codigo));
        parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA/DOCUMENTO");
    }

    // The screen first: its printing thread uses the document printing.
    void TearDown() override { tela.reset(); }

    // The invoice's XML where the invoicing side keeps it: branch folder, issue month, key + "-nfe.xml".
    void xmlDaNota(const QString& chave, const QString& amostra)
    {
        const QString destino = xmls.filePath(QStringLiteral("202612/%1-nfe.xml").arg(chave));
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(amostraNFe(amostra), destino));
    }

    TelaConferencia& telaComImpressao()
    {
        abrirTela();
        tela->definirImpressaoDocumento(impressao.get());
        return *tela;
    }

    void conferirPedidoPronto()
    {
        ASSERT_TRUE(pesquisar(QStringLiteral("BR123456789BR")));
        for (const char* caixa : {"100001", "100002", "100003", "100004"})
            bipar(QString::fromLatin1(caixa));
        ASSERT_TRUE(tela->aguardandoPedido());
    }

    // PDF files cups-pdf wrote for this user since `desde`.
    static QStringList pdfsDoCupsPdf(const QDateTime& desde)
    {
        QStringList novos;
        for (const QFileInfo& f : QDir(QDir::homePath() + QStringLiteral("/PDF")).entryInfoList(QDir::Files))
            if (f.lastModified() >= desde && f.fileName().contains(QLatin1String("DANFE")))
                novos << f.fileName();
        return novos;
    }

    QTemporaryDir xmls;
    std::unique_ptr<CupsTeste> cups;
    std::unique_ptr<ImpressaoDanfe> impressao;
    int codigo = 0;
};

TEST_F(ImpressaoDocumentoCups, ModoTresImprimeAEtiquetaEUmDanfeNaFilaPadrao)
{
    xmlDaNota(kChavePronto, QStringLiteral("nfe-41-itens.xml"));
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
    telaComImpressao();
    conferirPedidoPronto();

    EXPECT_FALSE(etiquetaImpressa().isEmpty());
    EXPECT_TRUE(caixas.alertas.isEmpty()) << caixas.alertas.join('|').toStdString();
    EXPECT_TRUE(caixas.erros.isEmpty()) << caixas.erros.join('|').toStdString();
    const auto trabalhos = cups->aguardarTrabalhosTerminados(QStringLiteral("PDF"), 1);
    ASSERT_EQ(trabalhos.size(), 1);
    EXPECT_TRUE(trabalhos[0].concluido()) << trabalhos[0].estado << cups->registro().toStdString();
    EXPECT_EQ(trabalhos[0].titulo, QStringLiteral("DANFE - LOGÍSTICA"));
    EXPECT_FALSE(pdfsDoCupsPdf(inicio).isEmpty());
    const QDateTime etiqueta = consultar("select DTIMP_ETIQUETA_NS from NOTASAI where DOCTO_NS = '1001'").toDateTime();
    const QDateTime danfe = consultar("select DTEMIS_DANFE_NS from NOTASAI where DOCTO_NS = '1001'").toDateTime();
    ASSERT_TRUE(danfe.isValid());
    EXPECT_LE(etiqueta, danfe);
}

TEST_F(ImpressaoDocumentoCups, SegundoPedidoUsaOMesmoModuloDeRelatorio)
{
    // The branch's logo goes with the issuer's block.
    QImage logo(240, 160, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const QString arquivoLogo = xmls.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(arquivoLogo));
    executar(QStringLiteral("update FILIAL set ARQ_LOGO_FI = '%1' where COD_FI = 1").arg(arquivoLogo));
    xmlDaNota(kChavePronto, QStringLiteral("mod55-nfe_5.xml"));
    xmlDaNota(kChaveKit, QStringLiteral("cancelada_55_new.xml"));
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "DOCUMENTO");
    telaComImpressao();
    conferirPedidoPronto();
    TdmFastReport* primeiro = impressao->FRelatorio();
    ASSERT_NE(primeiro, nullptr);

    ASSERT_TRUE(pesquisar(QStringLiteral("JD0123456789012BRX0042")));
    for (const char* caixa : {"100091", "100092", "100093", "100094"})
        bipar(QString::fromLatin1(caixa));
    ASSERT_TRUE(tela->aguardandoPedido());
    EXPECT_EQ(impressao->FRelatorio(), primeiro);
    EXPECT_EQ(primeiro->TituloRelatorio, QStringLiteral("LOGÍSTICA"));
    EXPECT_EQ(primeiro->Formulario, QStringLiteral("frmConferencia_Logistica"));
    EXPECT_EQ(primeiro->CodRelatorio, codigo);
    const auto trabalhos = cups->aguardarTrabalhosTerminados(QStringLiteral("PDF"), 2);
    ASSERT_EQ(trabalhos.size(), 2);
    EXPECT_TRUE(trabalhos[0].concluido() && trabalhos[1].concluido()) << cups->registro().toStdString();
    EXPECT_FALSE(QFile::exists(porta));   // mode 2: no label
}

TEST_F(ImpressaoDocumentoCups, DocumentoQueNaoSeMontaEFalhaEFicaPendente)
{
    // A document that cannot be produced is a failed print, never a box that the scanner's Enter closes: no XML
    // file, an XML issued in contingency or of the test environment, report code 0. The red banner names the order
    // and the reason, the journal keeps the reason, the order's document is listed as pending, nothing is printed.
    // Every case stamps the document date first.
    const struct {
        const char* caso;
        const char* amostra;
        const char* codigo;
        QString motivo;
    } casos[] = {
        {"sem XML", nullptr, nullptr,
         QStringLiteral("Arquivo XML da nota \"1001\" não localizado: %1/202612/%2-nfe.xml (nem -nfeProc.xml, nem "
                        "-NFe-protocolo.xml)")
             .arg(xmls.path(), kChavePronto)},
        {"homologação", "mod55-nfe.xml", nullptr,
         QStringLiteral("O sistema não imprime Danfe no modo FastReport quando o ambiente da nota não está homologado, "
                        "mude para o modo Rave até obter a homologação!")},
        {"código 0", "mod55-nfe_5.xml", "0", QStringLiteral("Código do Relatório não Informado")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = null"));
        executar(QStringLiteral("update NOTASAI set DTEMIS_DANFE_NS = null"));
        QFile::remove(xmls.filePath(QStringLiteral("202612/%1-nfe.xml").arg(kChavePronto)));
        if (c.amostra)
            xmlDaNota(kChavePronto, QString::fromLatin1(c.amostra));
        if (c.codigo)
            parametro("CONF_ITENS_PEDIDO", "CODRELATORIO_A_IMPRIMIR", QString::fromLatin1(c.codigo));
        caixas.alertas.clear();
        caixas.erros.clear();
        tons.limpar();
        telaComImpressao();
        conferirPedidoPronto();
        EXPECT_TRUE(caixas.alertas.isEmpty() && caixas.erros.isEmpty());
        EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Erro);
        const QString banner = tela->banner().texto;
        EXPECT_TRUE(banner.startsWith(QStringLiteral("Pedido 000101 conferido, mas o documento NÃO foi impresso: ") + c.motivo))
            << banner.toStdString();
        EXPECT_TRUE(banner.endsWith(QStringLiteral(" Reimprima (F6) ou dispense (F8) na lista de impressões pendentes.")))
            << banner.toStdString();
        EXPECT_EQ(tons.tocados().back(), kTonsErro.back());
        ASSERT_EQ(tela->impressoesPendentes().size(), 1);
        EXPECT_EQ(tela->impressoesPendentes()[0].pedido, QStringLiteral("000101"));
        EXPECT_EQ(tela->impressoesPendentes()[0].passo, QStringLiteral("DOCUMENTO"));
        // The journal says so: a restart lists it again.
        const auto pendentes = DiarioConferencia::daEstacao()->impressoesPendentes();
        ASSERT_FALSE(pendentes.isEmpty());
        EXPECT_EQ(pendentes.last().passo, QStringLiteral("DOCUMENTO"));
        EXPECT_TRUE(pendentes.last().motivo.startsWith(c.motivo)) << pendentes.last().motivo.toStdString();
        EXPECT_FALSE(consultar("select DTEMIS_DANFE_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
    }
    EXPECT_TRUE(cups->trabalhos(QStringLiteral("PDF")).isEmpty());
}

TEST_F(ImpressaoDocumentoCups, PastaGravadaPeloWindowsImprimePelaPastaMapeadaNaEstacao)
{
    // The Windows ERP stored its share in its own letter case; the station mounts that share where its
    // Parametros.ini says, with the case the files were written with.
    ASSERT_TRUE(QDir(xmls.path()).mkpath(QStringLiteral("Matriz/202612")));
    ASSERT_TRUE(QFile::copy(amostraNFe(QStringLiteral("mod55-nfe_5.xml")),
                            xmls.filePath(QStringLiteral("Matriz/202612/%1-NFe.xml").arg(kChavePronto))));
    executar(QStringLiteral("update FILIAL set EMISNOTA_DIR_NFE_FI = '\\\\servidor\\nfe\\MATRIZ\\' where COD_FI = 1"));
    QFile ini(inst.pasta() + QStringLiteral("/Parametros.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(QStringLiteral("[CAMINHOS_WINDOWS]\n\\\\SERVIDOR\\NFE=%1\n").arg(xmls.path()).toUtf8());
    ini.close();
    impressao.reset();
    sistema = std::make_unique<TSistema>();
    sistema->CriarConexoes();
    sistema->ConfigurarConexoes();
    impressao = std::make_unique<ImpressaoDanfe>(*sistema);
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "DOCUMENTO");

    telaComImpressao();
    conferirPedidoPronto();
    EXPECT_TRUE(caixas.alertas.isEmpty()) << caixas.alertas.join('|').toStdString();
    EXPECT_TRUE(caixas.erros.isEmpty()) << caixas.erros.join('|').toStdString();
    const auto trabalhos = cups->aguardarTrabalhosTerminados(QStringLiteral("PDF"), 1);
    ASSERT_EQ(trabalhos.size(), 1);
    EXPECT_TRUE(trabalhos[0].concluido()) << trabalhos[0].estado << cups->registro().toStdString();
}

TEST_F(ImpressaoDocumentoCups, SemImpressoraPadraoOErroChegaAoOperador)
{
    xmlDaNota(kChavePronto, QStringLiteral("mod55-nfe_5.xml"));
    cups->executar(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("PDF")});
    telaComImpressao();
    ASSERT_TRUE(pesquisar(QStringLiteral("BR123456789BR")));
    for (const char* caixa : {"100001", "100002", "100003"})
        bipar(QString::fromLatin1(caixa));
    // The order is checked; the banner says what was not printed and why.
    const QString banner = bipar(QStringLiteral("100004"));
    EXPECT_TRUE(banner.contains(QStringLiteral("o documento NÃO foi impresso: Nenhuma impressora padrão está "
                                               "configurada nesta estação.")))
        << banner.toStdString();
    EXPECT_EQ(tela->banner().tipo, Banner::Tipo::Erro);
    // What was written before stays; the document record is back on its first row for the next print.
    EXPECT_FALSE(consultar("select DTEMIS_DANFE_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
    EXPECT_FALSE(impressao->cdsDados().eof());
}

} // namespace

namespace {

TEST_F(ImpressaoDocumentoCups, ReimpressaoRepeteEtiquetaEDanfeSemTocarNasDatas)
{
    xmlDaNota(kChavePronto, QStringLiteral("nfe-41-itens.xml"));
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA");
    telaComImpressao();
    conferirPedidoPronto();
    const QByteArray primeira = etiquetaImpressa();
    ASSERT_FALSE(primeira.isEmpty());
    const QString datas = QStringLiteral("select P.DTCONFITENS_PV, N.DTIMP_ETIQUETA_NS, N.DTEMIS_DANFE_NS from PEDVENDA P, "
                                         "NOTASAI N where P.NUM_PV = '000101' and N.DOCTO_NS = '1001'");
    auto lerDatas = [&] {
        Query q(sistema->Conexao);
        q.setSql(datas);
        q.open();
        return QVariantList{q.value(0), q.value(1), q.value(2)};
    };
    const QVariantList antes = lerDatas();

    QFile::remove(porta);
    tela->ReimprimirEtiqueta(QStringLiteral("000101"));
    ASSERT_TRUE(tela->AguardarImpressoes());
    EXPECT_EQ(etiquetaImpressa(), primeira);
    tela->ReimprimirDanfe(QStringLiteral("000101"));
    ASSERT_TRUE(tela->AguardarImpressoes());
    EXPECT_TRUE(tela->impressoesPendentes().isEmpty());
    const auto trabalhos = cups->aguardarTrabalhosTerminados(QStringLiteral("PDF"), 1);
    ASSERT_EQ(trabalhos.size(), 1);
    EXPECT_TRUE(trabalhos[0].concluido()) << cups->registro().toStdString();
    EXPECT_EQ(lerDatas(), antes);   // the document date stays empty: it was never first printed by the check
    EXPECT_TRUE(caixas.erros.isEmpty()) << caixas.erros.join('|').toStdString();
}

} // namespace
