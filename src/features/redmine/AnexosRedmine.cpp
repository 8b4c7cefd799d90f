/*
 * Keeps the list of files to attach to a tracker task, at most one entry per stored path, and
 * derives the name each file is uploaded under. Paths and names are cut to fixed lengths, and each
 * entry keeps an empty token until it is uploaded.
 */
#include "features/redmine/AnexosRedmine.h"

#include "routines/Texto.h"

#include <QFileInfo>

namespace {
constexpr int TamanhoCaminho = 1000;
constexpr int TamanhoNome = 255;
}

QString nomeArquivoRedmine(const QString& caminho)
{
    // E.g. "/tmp/Tela  de erro.png" becomes "Teladeerro.png" once cleaned and stripped of blanks.
    QString nome = removeEspacosDuplos(limpaTexto(QFileInfo(caminho).fileName()));
    nome.remove(QLatin1Char(' '));
    return nome.left(TamanhoNome);
}

bool AnexosRedmine::adicionar(const QString& caminho, const QString& nome)
{
    // Only the first 1000 characters are kept and compared, so two paths equal up to that length
    // count as one.
    const QString guardado = caminho.left(TamanhoCaminho);
    for (const AnexoRedmine& a : m_anexos)
        if (a.caminho == guardado)
            return false;
    // The default name comes from the full path, not the cut one.
    m_anexos.append({guardado, nome.isEmpty() ? nomeArquivoRedmine(caminho) : nome, {}});
    return true;
}

void AnexosRedmine::remover(int indice)
{
    // An index outside the list is ignored.
    if (indice >= 0 && indice < m_anexos.size())
        m_anexos.removeAt(indice);
}

QStringList AnexosRedmine::nomes() const
{
    QStringList r;
    for (const AnexoRedmine& a : m_anexos)
        r << a.nome;
    return r;
}

QString referenciaImagem(const QString& nomeArquivo)
{
    // E.g. "print.png" gives "![](print.png)".
    return QStringLiteral("![](") + nomeArquivo + QLatin1Char(')');
}
