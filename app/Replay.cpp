#include "Replay.h"

#include "EncerramentoPorSinal.h"
#include "LeitorLinhas.h"

#include "check/TelaConferencia.h"
#include "reports/ImpressaoDanfe.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErroPadrao.h"
#include "startup/Inicializacao.h"
#include "startup/Sistema.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

void imprimirBanner(const Banner& banner)
{
    const char* prefixo = banner.tipo == Banner::Tipo::Sucesso ? "SUCESSO: " : "ERRO: ";
    std::fputs(prefixo, stdout);
    std::fputs(banner.texto.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// One line typed into whichever scan field is enabled, then Enter. Errors the screen does not handle go to the
// default error box, as at the station; the replay goes on.
void digitar(TelaConferencia& tela, const QString& linha)
{
    executarMostrandoErro([&] {
        if (linha == QLatin1String("F2")) {
            tela.btnDesistirClick();
        } else if (tela.aguardandoPedido()) {
            tela.campos.edtRastNfe = linha.left(TelaConferencia::Campos::tamanhoRastNfe);
            if (!linha.isEmpty())
                tela.edtRastNfeKeyDown();
        } else {
            tela.campos.edtCxUnit = linha.left(TelaConferencia::Campos::tamanhoCxUnit);
            if (!linha.isEmpty())
                tela.edtCxUnitKeyDown();
        }
    });
}

} // namespace

int executarReplay(const QString& arquivo, Tones& tons, bool retomar)
{
    const bool entradaPadrao = arquivo == QLatin1String("-");
    const int descritor = entradaPadrao ? STDIN_FILENO : ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (descritor < 0) {
        std::fprintf(stderr, "Não foi possível abrir %s: %s\n", qPrintable(arquivo), std::strerror(errno));
        return 2;
    }
    struct Fechar {
        int descritor;
        bool fechar;
        ~Fechar() { if (fechar) ::close(descritor); }
    } fechar{descritor, !entradaPadrao};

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
    executarMostrandoErro([&] { tela->RetomarConferencia(retomar); });

    const EncerramentoPorSinal encerramento;   // after the attachment: see its header
    const LeitorLinhas linhas(
        descritor,
        [&](const QString& linha) {
            if (linha == QLatin1String("F3"))
                QCoreApplication::exit(0);
            else if (!linha.startsWith(u'#'))
                digitar(*tela, linha);
        },
        // An input that could not be read to its end is no replay of it: the exit code says so.
        [](bool completa) { QCoreApplication::exit(completa ? 0 : 1); });
    const int codigo = QCoreApplication::exec();
    executarMostrandoErro([&] { tela->RegistrarFechamento(); });
    return codigo;
}
