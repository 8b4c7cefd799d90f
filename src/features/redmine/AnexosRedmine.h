#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The name a file goes to the tracker under: the file name without folder, cleaned to 7-bit text and stripped of
// every blank.
QString nomeArquivoRedmine(const QString& caminho);

struct AnexoRedmine
{
    QString caminho;   // CAMINHO_ARQUIVO
    QString nome;      // NOME_ARQ
    QString token;     // empty until uploaded
};

// The files to attach to one task or ticket. A path is listed at most once; the upload token stays with its file,
// so a sending that fails after the uploads does not upload them again.
class AnexosRedmine
{
public:
    // False (and nothing added) when the path is already listed. The file goes under its own name
    // (nomeArquivoRedmine), or under `nome` when given.
    bool adicionar(const QString& caminho, const QString& nome = {});
    void remover(int indice);
    void limpar() { m_anexos.clear(); }

    const QList<AnexoRedmine>& anexos() const { return m_anexos; }
    QList<AnexoRedmine>& anexos() { return m_anexos; }
    QStringList nomes() const;
    bool vazia() const { return m_anexos.isEmpty(); }

private:
    QList<AnexoRedmine> m_anexos;
};

// The text "Adicionar Imagem na Descrição" appends for an attached picture.
QString referenciaImagem(const QString& nomeArquivo);
