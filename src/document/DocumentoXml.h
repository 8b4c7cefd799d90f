#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <functional>
#include <memory>
#include <string>
#include <stdexcept>

// A file that is not well-formed XML, or a document that is no NF-e, ends the document build with this error.
class EXmlNFe : public std::runtime_error {
public:
    explicit EXmlNFe(const QString& message);
    QString message() const;
};

// The parsed tree of one document: nodes in document order, linked by index; element names kept once each, texts
// kept as UTF-8 slices of one buffer and turned into program text only when read.
struct ArvoreXml {
    struct No {
        enum class Tipo : quint8 { Elemento, Texto, Outro };
        Tipo tipo = Tipo::Elemento;
        int nome = -1;          // element: index in `nomes`
        int inicio = 0;         // text: slice of `textos`
        int tamanho = 0;
        int primeiroFilho = -1;
        int ultimoFilho = -1;
        int proximo = -1;
        int fim = -1;           // one past the last node below this one
    };
    QVector<No> nos;
    QStringList nomes;          // local names
    std::string textos;         // UTF-8
};

// A read-only handle on one element of a loaded document. Reading never fails: a child that is not there is an
// absent element whose text is empty and whose children are absent too, so a path into a missing branch reads as "".
class ElementoXml {
public:
    ElementoXml() = default;

    bool existe() const { return m_arvore != nullptr; }
    QString nome() const;              // local name (the namespace is not looked at)

    // The first child element of that local name; "ide/tpNF" walks one level per name.
    ElementoXml filho(QStringView nome) const;
    ElementoXml caminho(QStringView caminho) const;

    // Text content (all text below the element, in order), in the program's 8-bit character set.
    QString texto() const;
    QString texto(QStringView caminho) const { return this->caminho(caminho).texto(); }

    // The length of texto() in characters, counted without building it.
    qsizetype tamanhoTexto() const;

    // Has at least one child node; whitespace between elements does not count.
    bool temConteudo() const;

    ElementoXml primeiroFilho() const;   // first child element, whatever its name
    ElementoXml proximoIrmao() const;    // next element under the same parent

    // Every element below this one, in document order, at any depth.
    void cadaDescendente(const std::function<void(const ElementoXml&)>& visita) const;

private:
    friend class DocumentoXml;
    ElementoXml(const ArvoreXml* arvore, int indice) : m_arvore(arvore), m_indice(indice) {}
    ElementoXml primeiroElementoDesde(int indice) const;
    const ArvoreXml::No& no() const { return m_arvore->nos[m_indice]; }

    const ArvoreXml* m_arvore = nullptr;
    int m_indice = -1;
};

// An XML document parsed into a small element tree. The tree is shared by the handles taken from it; keep the
// document alive while its elements are in use.
class DocumentoXml {
public:
    DocumentoXml() = default;

    // An NF-e file holds at most this: 990 items with every text at its layout's size fit many times over.
    static constexpr qint64 kTamanhoMaximoArquivo = 16 * 1024 * 1024;
    // EXmlNFe when unreadable, larger than kTamanhoMaximoArquivo or not well-formed.
    static DocumentoXml carregar(const QString& arquivo);
    static DocumentoXml interpretar(const QByteArray& conteudo); // EXmlNFe when not well-formed

    ElementoXml raiz() const;

private:
    std::shared_ptr<const ArvoreXml> m_arvore;
};
