#pragma once
#include "check/TelaConferencia.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Query.h"
#include "platform/sound/RecordingTones.h"
#include "reports/ImpressaoDocumento.h"
#include "startup/InstalacaoTeste.h"
#include "startup/Sistema.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

// The check screen on a fresh embedded database holding the schema and the demo orders; the label port is a file
// of the test's installation folder. Every test gets its own database, so writes never leak between tests.
class ConferenciaFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        banco = std::make_unique<TempDatabase>(TempDatabase::schemaScript());
        banco->runScriptFile(qEnvironmentVariable("VARNEK_SOURCE_DIR") + QStringLiteral("/db/demo.sql"));
        banco->runScript(QStringLiteral("delete from PARAM;")); // each test sets the station's parameters it needs
        porta = inst.pasta() + QStringLiteral("/etiqueta.prn");
        portaNoIni(porta);
        sistema = std::make_unique<TSistema>();
        sistema->CriarConexoes();
        sistema->ConfigurarConexoes();
    }

    // The label port Parametros.ini names: a screen opened after it prints there, and a reprint reads it anew.
    void portaNoIni(const QString& caminho)
    {
        inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=%1\n"
                                       "[ETIQUETAS]\nPORTA_IMPRESSAO=%2\n")
                            .arg(banco->path(), caminho));
    }

    // Creates the screen as the main window does: creation (statements bound, configuration read), then show.
    TelaConferencia& abrirTela()
    {
        tela.reset();   // the station before this one closes first: one writer per journal
        tela = std::make_unique<TelaConferencia>(*sistema, tons);
        tela->FormCreate();
        tela->FormShow();
        return *tela;
    }

    void parametro(const QString& grupo, const QString& nome, const QString& valor)
    {
        sistema->GravarParametro(grupo, nome, valor);
    }

    void executar(const QString& sql)
    {
        Query q(sistema->Conexao);
        q.setSql(sql);
        q.execSql();
    }

    QVariant consultar(const QString& sql)
    {
        Query q(sistema->Conexao);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }

    bool pesquisar(const QString& codigo)
    {
        tela->campos.edtRastNfe = codigo;
        return tela->PesquisarPedido();
    }

    // A scan, and the outcome of the prints it started (they run on the printing thread).
    QString bipar(const QString& codigo)
    {
        tela->campos.edtCxUnit = codigo;
        tela->ConferirCaixaUnitaria();
        tela->AguardarImpressoes();
        return tela->banner().texto;
    }

    QByteArray etiquetaImpressa() const
    {
        QFile f(porta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    RecordingMessageBoxes caixas;
    InstalacaoTeste inst;
    std::unique_ptr<TempDatabase> banco;
    std::unique_ptr<TSistema> sistema;
    RecordingTones tons;
    std::unique_ptr<TelaConferencia> tela;
    QString porta;
};

inline const std::vector<std::pair<int, int>> kTonsSucesso = {{2450, 120}, {2800, 140}};
inline const std::vector<std::pair<int, int>> kTonsErro = {{1800, 100}, {1450, 100}, {1800, 100}, {1450, 250}};

// A document printing that only counts its prints.
class DocumentoQueRegistra : public ImpressaoDocumento
{
public:
    QStringList ordem;
    void imprimir(const DocumentoPedido&) override { ordem << QStringLiteral("documento"); }
};
