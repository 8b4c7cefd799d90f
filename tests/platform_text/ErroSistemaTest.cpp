// The system's reasons as the operator reads them: Portuguese for the common ones, inside any message.
#include "platform/text/ErroSistema.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(ErroSistema, MotivosComunsEmPortugues)
{
    const std::pair<int, const char*> casos[] = {
        {ENOENT, "Arquivo ou pasta inexistente"},
        {EACCES, "Permissão negada"},
        {EPERM, "Operação não permitida"},
        {ENOSPC, "Sem espaço livre no disco"},
        {EROFS, "Sistema de arquivos somente leitura"},
        {ENXIO, "Dispositivo ou endereço inexistente"},
        {ENODEV, "Dispositivo inexistente"},
        {ECONNREFUSED, "Conexão recusada"},
        {ETIMEDOUT, "Tempo de conexão esgotado"},
    };
    for (const auto& [erro, texto] : casos) {
        EXPECT_EQ(textoErroSistema(erro), QString::fromUtf8(texto)) << erro;
        // The same reason inside a message, as a library or a file object words it.
        const QString mensagem = QStringLiteral("Não foi possível abrir \"x\": %1 (detalhe)")
                                     .arg(QString::fromLocal8Bit(std::strerror(erro)));
        EXPECT_EQ(traduzirErroSistema(mensagem),
                  QStringLiteral("Não foi possível abrir \"x\": %1 (detalhe)").arg(QString::fromUtf8(texto)));
    }
    // Anything else keeps the system's words.
    EXPECT_EQ(textoErroSistema(EAGAIN), QString::fromLocal8Bit(std::strerror(EAGAIN)));
    EXPECT_EQ(traduzirErroSistema(QStringLiteral("Sem erro")), QStringLiteral("Sem erro"));
}

TEST(ErroSistema, ArquivoQueNaoExisteDitoEmPortugues)
{
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("nao-existe.xml")));
    ASSERT_FALSE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(traduzirErroSistema(arquivo.errorString()), QStringLiteral("Arquivo ou pasta inexistente"));
}

} // namespace
