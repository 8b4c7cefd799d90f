#include "check/ArquivoDiario.h"

#include "platform/install/ArquivoCompartilhado.h"
#include "platform/text/ErroSistema.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The line put after an entry found cut: a comment to a replay, "not an entry" to the reader.
const QByteArray kMarcaCorte = QByteArrayLiteral("\n#\n");

} // namespace

ArquivoDiario::~ArquivoDiario() { fechar(); }

void ArquivoDiario::fechar()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString ArquivoDiario::abrir(const QString& caminho)
{
    if (m_fd >= 0 && m_caminho == caminho)
        return QString();
    fechar();
    m_caminho = caminho;
    const QString pasta = QFileInfo(caminho).path();
    if (!criarPastaCompartilhada(pasta))
        return QStringLiteral("a pasta não pôde ser criada");
    // A new file's name must survive a power cut too: its folder is synced with the next entry that reaches the
    // disk, so a create whose first entry failed is still made durable by a later one.
    if (!QFileInfo::exists(caminho))
        m_pastaPorSincronizar = true;
    m_fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0664);   // read: its last byte
    if (m_fd < 0)
        return textoErroSistema(errno);
    // The next operator's station of this installation appends to it too.
    compartilharComOGrupo(m_fd, pasta);
    // A file cut in the middle of an entry (a power cut) gets its next entry on a line of its own.
    struct stat estado {};
    char ultimo = '\n';
    m_quebraPendente = ::fstat(m_fd, &estado) == 0 && S_ISREG(estado.st_mode) && estado.st_size > 0
                       && ::pread(m_fd, &ultimo, 1, estado.st_size - 1) == 1 && ultimo != '\n';
    return QString();
}

ArquivoDiario::Resultado ArquivoDiario::gravar(const QString& caminho, const QByteArray& entrada,
                                               GravacaoDiario::Descarga descarga)
{
    // The disk has not answered the last entry yet: nothing more goes to it for now.
    if (m_gravacao.presa())
        return {QStringLiteral("a gravação anterior ainda não terminou"), entrada};
    const QString erro = abrir(caminho);
    if (!erro.isEmpty()) {
        fechar();
        return {erro, entrada};
    }
    const GravacaoDiario::Resultado gravado =
        m_gravacao.gravar(m_fd, m_quebraPendente ? kMarcaCorte + entrada : entrada,
                          m_pastaPorSincronizar ? QFileInfo(caminho).path() : QString(), descarga);
    if (!gravado.erro.isEmpty()) {
        fechar();
        return {gravado.erro, gravado.anteriorPerdida ? m_ultimaEntregue + entrada : entrada};
    }
    m_ultimaEntregue = entrada;
    m_quebraPendente = m_pastaPorSincronizar = false;
    return {};
}
