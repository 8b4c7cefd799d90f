#include "platform/http/EnderecoServico.h"

#include <gtest/gtest.h>

TEST(EnderecoServico, CaminhoAntesDaConsultaDaBase)
{
    struct Caso { const char* base; const char* caminho; const char* endereco; };
    const Caso casos[] = {
        {"https://s.example/", "log/listar", "https://s.example/log/listar"},
        {"https://s.example", "log/listar", "https://s.example/log/listar"},
        {" https://s.example/api ", "/log/listar", "https://s.example/api/log/listar"},
        {"https://s.example/api?cliente=7", "log/listar", "https://s.example/api/log/listar?cliente=7"},
        {"https://s.example/api/?cliente=7", "log/listar?x=1&y=2", "https://s.example/api/log/listar?cliente=7&x=1&y=2"},
        {"https://s.example/api?cliente=7#topo", "issues.json", "https://s.example/api/issues.json?cliente=7"},
        {"https://s.example/?", "issues.json?", "https://s.example/issues.json"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(enderecoServico(QString::fromLatin1(c.base), QString::fromLatin1(c.caminho)),
                  QString::fromLatin1(c.endereco)) << c.base << " + " << c.caminho;
}
