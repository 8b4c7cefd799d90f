/*
 * Stores search-screen records in call order and finds one by kind with a front-to-back scan.
 */
#include "framework/KSConfigPesq.h"

void TKSConfigPesq::Adicionar(int tipo, const QString& classeTela, const QString& campoChave,
                              const QString& nomeGrade)
{
    m_itens.append({tipo, classeTela, campoChave, nomeGrade});
}

const TFormPesquisa* TKSConfigPesq::Localizar(int tipo) const
{
    // When a kind is registered twice, the earlier registration wins.
    for (const TFormPesquisa& item : m_itens)
        if (item.Tipo == tipo)
            return &item;
    return nullptr;
}
