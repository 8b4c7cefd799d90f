#include "Replay.h"

#include "check/TelaConferencia.h"
#include "reports/ImpressaoDanfe.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErroPadrao.h"
#include "startup/Inicializacao.h"
#include "startup/Sistema.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

void imprimirBanner(const Banner& banner)
{
    const char* prefixo = banner.tipo == Banner::Tipo::Sucesso ? "SUCESSO: " : "ERRO: ";
    std::fputs(prefixo, stdout);
    std::fputs(banner.texto.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int executarReplay(const QString& arquivo, Tones& tons)
{
    QFile entrada;
    const bool aberto = arquivo == QLatin1String("-") ? entrada.open(stdin, QIODevice::ReadOnly | QIODevice::Text)
                                                      : (entrada.setFileName(arquivo),
                                                         entrada.open(QIODevice::ReadOnly | QIODevice::Text));
    if (!aberto) {
        std::fprintf(stderr, "Não foi possível abrir %s: %s\n", qPrintable(arquivo), qPrintable(entrada.errorString()));
        return 2;
    }

    // A station that cannot reach its database has nothing to replay: the error is told once and the exit code
    // says so.
    if (!iniciarSistema() || !executarMostrandoErro([] { Sistema().Conexao->open(); }))
        return 1;
    std::unique_ptr<ImpressaoDanfe> impressaoDanfe;
    std::unique_ptr<TelaConferencia> tela;
    executarMostrandoErro([&] {
        tela = std::make_unique<TelaConferencia>(Sistema(), tons);
        impressaoDanfe = std::make_unique<ImpressaoDanfe>(Sistema());
        tela->definirImpressaoDocumento(impressaoDanfe.get());
        tela->FormCreate();
    });
    if (!tela)
        return 1;
    tela->FormShow();
    QObject::connect(tela.get(), &TelaConferencia::bannerAlterado, [&] {
        if (tela->banner().tipo != Banner::Tipo::Neutro)
            imprimirBanner(tela->banner());
    });

    QTextStream linhas(&entrada);
    while (!linhas.atEnd()) {
        const QString linha = linhas.readLine();
        if (linha == QLatin1String("F3"))
            break;
        // Errors the screen does not handle go to the default error box, as at the station; the replay goes on.
        executarMostrandoErro([&] {
            if (linha == QLatin1String("F2")) {
                tela->btnDesistirClick();
            } else if (tela->aguardandoPedido()) {
                tela->campos.edtRastNfe = linha.left(TelaConferencia::Campos::tamanhoRastNfe);
                if (!linha.isEmpty())
                    tela->edtRastNfeKeyDown();
            } else {
                tela->campos.edtCxUnit = linha.left(TelaConferencia::Campos::tamanhoCxUnit);
                if (!linha.isEmpty())
                    tela->edtCxUnitKeyDown();
            }
        });
    }
    return 0;
}
