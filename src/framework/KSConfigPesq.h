#pragma once
#include <QList>
#include <QString>

// One search screen that a lookup edit of the given kind opens.
struct TFormPesquisa
{
    int Tipo = 0;          // lookup kind
    QString ClasseTela;    // class of the search screen
    QString CampoChave;    // field the search returns
    QString NomeGrade;     // result grid of the search screen
};

// Registry of search screens for lookup edits, in order of registration.
class TKSConfigPesq
{
public:
    void Adicionar(int tipo, const QString& classeTela, const QString& campoChave, const QString& nomeGrade);
    // The first record of the kind, or nullptr.
    const TFormPesquisa* Localizar(int tipo) const;
    const QList<TFormPesquisa>& Itens() const { return m_itens; }

private:
    QList<TFormPesquisa> m_itens;
};
