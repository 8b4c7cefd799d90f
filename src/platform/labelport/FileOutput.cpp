#include "platform/labelport/FileOutput.h"

#include "platform/labelport/EPortaError.h"

#include <QFile>

#include <cerrno>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void falhar(const QString& acao, const QString& porta, const QString& caminho, int erro)
{
    const QString nome = caminho == porta ? QStringLiteral("\"%1\"").arg(porta)
                                          : QStringLiteral("\"%1\" (%2)").arg(porta, caminho);
    throw EPortaError(porta, QStringLiteral("%1 %2: %3").arg(acao, nome, QString::fromLocal8Bit(std::generic_category().message(erro))));
}

} // namespace

void gravarNoCaminho(const QString& porta, const QString& caminho, bool criar, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(),
                          O_WRONLY | O_TRUNC | O_CLOEXEC | (criar ? O_CREAT : 0), 0666);
    if (fd < 0)
        falhar(QStringLiteral("Não foi possível abrir a porta"), porta, caminho, errno);

    qsizetype gravados = 0;
    while (gravados < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + gravados, size_t(bytes.size() - gravados));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int erro = n < 0 ? errno : EIO;
            ::close(fd);
            falhar(QStringLiteral("Erro ao gravar na porta"), porta, caminho, erro);
        }
        gravados += n;
    }
    // A full disk or a network file system may only report a lost write when the file is closed.
    if (::close(fd) != 0)
        falhar(QStringLiteral("Erro ao fechar a porta"), porta, caminho, errno);
}
