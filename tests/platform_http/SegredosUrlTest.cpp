#include "platform/http/SegredosUrl.h"

#include <gtest/gtest.h>

TEST(SegredosUrl, SecretValuesAndPasswordsHiddenTheRestKept)
{
    struct Caso { const char* url; const char* mensagem; };
    const Caso casos[] = {
        {"https://t.example/issues.json?key=0123456789abcdef&status_id=%2A",
         "https://t.example/issues.json?key=***&status_id=%2A"},
        {"https://t.example/a?limit=100&KEY=abc&token=d%20e&api_key=x1&senha=s&x-auth=q",
         "https://t.example/a?limit=100&KEY=***&token=***&api_key=***&senha=***&x-auth=***"},
        {"https://ana:s3gr3do@t.example/a?keyboard=1&monkey=2", "https://ana:***@t.example/a?keyboard=1&monkey=2"},
        {"https://t.example/a?key=&b=1", "https://t.example/a?key=&b=1"},
        {"sem url nenhuma", "sem url nenhuma"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(urlParaMensagem(QString::fromUtf8(c.url)), QString::fromUtf8(c.mensagem)) << c.url;

    const QString url = QStringLiteral("https://t.example/a?key=0123456789abcdef&token=um%20dois");
    EXPECT_EQ(semSegredosDaUrl(QStringLiteral("chave 0123456789abcdef recusada; token um dois; outra http://x/?key=zz"),
                               url),
              "chave *** recusada; token ***; outra http://x/?key=***");
}
