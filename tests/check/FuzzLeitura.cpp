// libFuzzer target: any text scanned into the check screen, on a real embedded database holding the demo's orders.
// The input is a scan file as the replay reads it (one scan a line, "F2" gives up the order): each scan gets the
// station's own words on its banner (never an engine message) and its entry in the journal, and nothing it holds
// escapes as an exception.
#include "check/GravacaoDiario.h"
#include "check/TelaConferencia.h"
#include "platform/sound/RecordingTones.h"
#include "startup/InstalacaoTeste.h"
#include "startup/Sistema.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Estacao
{
    RecordingMessageBoxes caixas;
    InstalacaoTeste inst;
    TempDatabase banco{TempDatabase::schemaScript()};
    QTemporaryDir diario{QStringLiteral("/dev/shm/varnek-fuzz-XXXXXX")};   // journal entries are forced to disk
    std::unique_ptr<TSistema> sistema;
    RecordingTones tons;
    std::unique_ptr<TelaConferencia> tela;

    Estacao()
    {
        banco.runScriptFile(TempDatabase::sourceFile(QStringLiteral("db/demo.sql")));
        inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=%1\n"
                                       "[ETIQUETAS]\nPORTA_IMPRESSAO=%2/etiqueta.prn\n")
                            .arg(banco.path(), inst.pasta()));
        sistema = std::make_unique<TSistema>();
        sistema->CriarConexoes();
        sistema->ConfigurarConexoes();
        tela = std::make_unique<TelaConferencia>(*sistema, tons);
        tela->definirDiario(std::make_unique<DiarioConferencia>(diario.isValid() ? diario.path() : inst.pasta(),
                                                                QStringLiteral("fuzz")));
        tela->FormCreate();
        tela->FormShow();
    }

    qint64 tamanhoDoDiario() const
    {
        GravacaoDiario::aguardarTodas();   // a lookup's entry is appended after the station goes on
        qint64 total = 0;
        for (const QFileInfo& f : QDir(diario.isValid() ? diario.path() : inst.pasta()).entryInfoList(QDir::Files))
            total += f.size();
        return total;
    }
};

Estacao* g_estacao = nullptr;

// The beginnings of every banner a scan may get from the station itself.
bool palavrasDaEstacao(const QString& texto)
{
    static const char* const inicios[] = {"Pedido ", "Código ", "Produto ", "Informe o código."};
    if (texto.isEmpty())
        return true;   // an order found: the banner is cleared for its boxes
    for (const char* inicio : inicios)
        if (texto.startsWith(QString::fromUtf8(inicio)))
            return !texto.contains(u'\n');   // the engine's messages come in several lines
    return false;
}

void falhar(const char* porque, const QString& lido, const QString& texto)
{
    std::fprintf(stderr, "%s\nleitura: %s\nfaixa: %s\n", porque, lido.toUtf8().constData(), texto.toUtf8().constData());
    std::abort();
}

} // namespace

// The embedded engine keeps caches for the life of the process (character set conversions, metadata): held memory,
// not leaks of the scan path, which the other targets and the sanitizer build's test run look for.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    g_estacao = new Estacao;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TelaConferencia& tela = *g_estacao->tela;
    const QStringList linhas = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    for (const QString& linha : linhas) {
        const qint64 antes = g_estacao->tamanhoDoDiario();
        try {
            if (linha == QLatin1String("F2")) {
                tela.btnDesistirClick();
                continue;
            }
            const bool pedido = tela.aguardandoPedido();
            const QString lido = linha.left(pedido ? TelaConferencia::Campos::tamanhoRastNfe
                                                   : TelaConferencia::Campos::tamanhoCxUnit);
            if (lido.isEmpty())
                continue;   // Enter on an empty field does nothing
            if (pedido) {
                tela.campos.edtRastNfe = lido;
                tela.edtRastNfeKeyDown();
            } else {
                tela.campos.edtCxUnit = lido;
                tela.edtCxUnitKeyDown();
            }
            if (!palavrasDaEstacao(tela.banner().texto))
                falhar("faixa sem as palavras da estação", lido, tela.banner().texto);
            if (g_estacao->tamanhoDoDiario() <= antes)
                falhar("leitura fora do diário", lido, tela.banner().texto);
        } catch (const std::exception& erro) {
            falhar("exceção", linha, QString::fromUtf8(erro.what()));
        }
    }
    tela.btnDesistirClick();   // the next input starts without an order
    return 0;
}
