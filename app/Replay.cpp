#include "Replay.h"

#include "EncerramentoPorSinal.h"
#include "LeitorLinhas.h"

#include "check/DiarioConferencia.h"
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
#include <sys/stat.h>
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

// One line of the script: the F2 key, or its text (escapes as the journal writes them) typed into whichever scan
// field is enabled, then Enter. Errors the screen does not handle go to the default error box, as at the station;
// the replay goes on.
void digitar(TelaConferencia& tela, const QString& linhaDoArquivo)
{
    const QString linha = DiarioConferencia::desescapar(linhaDoArquivo);
    executarMostrandoErro([&] {
        if (linhaDoArquivo == QLatin1String("F2")) {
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

// A replay journals into a file of its own, so that replaying today's journal on the station's machine never
// writes into the file being read nor touches the station's unfinished order.
std::unique_ptr<DiarioConferencia> diarioDoReplay()
{
    return DiarioConferencia::daEstacao(QStringLiteral("-replay"));
}

// A regular file is read up to the size it had at the start: a journal being written is never followed.
qint64 tamanhoInicial(int descritor)
{
    struct stat estado {};
    return ::fstat(descritor, &estado) == 0 && S_ISREG(estado.st_mode) ? qint64(estado.st_size) : -1;
}

} // namespace

int executarReplay(const QString& arquivo, Tones& tons, bool retomar, bool comDiario)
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
    const qint64 limite = tamanhoInicial(descritor);   // before anything of this run is journalled

    // One replay at a time writes its journal: another one running on this folder and workstation refuses this
    // one, before its database is touched.
    std::unique_ptr<DiarioConferencia> diario = comDiario ? diarioDoReplay() : nullptr;
    if (diario && !executarMostrandoErro([&] { diario->bloquear(); }))
        return 1;
    // A station that cannot reach its database has nothing to replay: the error is told once and the exit code
    // says so.
    if (!iniciarSistema() || !executarMostrandoErro([] { Sistema().Conexao->open(); }))
        return 1;
    std::unique_ptr<ImpressaoDanfe> impressaoDanfe;
    std::unique_ptr<TelaConferencia> tela;
    executarMostrandoErro([&] {
        auto criada = std::make_unique<TelaConferencia>(Sistema(), tons);
        impressaoDanfe = std::make_unique<ImpressaoDanfe>(Sistema());
        criada->definirImpressaoDocumento(impressaoDanfe.get());
        criada->definirDiario(std::move(diario));
        // Parameters that cannot be read end the replay: with their defaults it would check orders without
        // registering their shipment or printing their labels.
        criada->FormCreate();
        tela = std::move(criada);
    });
    if (!tela)
        return 1;
    tela->FormShow();
    QObject::connect(tela.get(), &TelaConferencia::bannerAlterado, [&] {
        if (tela->banner().tipo != Banner::Tipo::Neutro)
            imprimirBanner(tela->banner());
    });
    executarMostrandoErro([&] {
        tela->RetomarConferencia(retomar);
        tela->AguardarImpressoes();
    });

    const EncerramentoPorSinal encerramento;   // after the attachment: see its header
    const LeitorLinhas linhas(
        descritor,
        [&](const QString& linha) {
            if (linha == QLatin1String("F3"))
                QCoreApplication::exit(0);
            else if (!linha.startsWith(u'#'))
                digitar(*tela, linha);
            // Each line's prints go out before the next line is read: the banners keep the script's order.
            executarMostrandoErro([&] { tela->AguardarImpressoes(); });
        },
        // An input that could not be read to its end is no replay of it: the exit code says so.
        [&](bool completa) {
            executarMostrandoErro([&] { tela->AguardarImpressoes(); });
            QCoreApplication::exit(completa ? 0 : 1);
        },
        limite);
    const int codigo = QCoreApplication::exec();
    executarMostrandoErro([&] { tela->RegistrarFechamento(); });
    return codigo;
}
