// Reading with a size limit: the limit itself is taken whole, one byte more is refused naming the source and the limit.
#include "platform/io/LeituraLimitada.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(LeituraLimitada, AteOLimiteLeTudoEUmByteAMaisRecusa)
{
    const qint64 limite = 200000;   // more than one block of reading
    for (const qint64 tamanho : {qint64(0), qint64(1), limite - 1, limite}) {
        QByteArray dados(tamanho, 'a');
        QBuffer origem(&dados);
        ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
        EXPECT_EQ(lerComLimite(origem, limite, QStringLiteral("origem")).size(), tamanho);
    }
    QByteArray demais(limite + 1, 'a');
    QBuffer origem(&demais);
    ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
    try {
        lerComLimite(origem, 64 * 1024, QStringLiteral("resposta"));
        FAIL() << "read past its limit";
    } catch (const ELeituraExcedida& e) {
        EXPECT_STREQ(e.what(), "resposta: maior que o limite de 64 KiB");
    }
}

TEST(LeituraLimitada, DispositivoSemFimParaNoLimite)
{
    QFile zero(QStringLiteral("/dev/zero"));
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    EXPECT_THROW(lerComLimite(zero, 1024 * 1024, QStringLiteral("/dev/zero")), ELeituraExcedida);
}

} // namespace
