#include "document/DocumentoXml.h"

#include "platform/text/Win1252.h"

#include <QFile>
#include <QXmlStreamReader>

EXmlNFe::EXmlNFe(const QString& message) : std::runtime_error(message.toStdString()) {}

QString EXmlNFe::message() const { return QString::fromUtf8(what()); }

namespace {

using No = NoXml;

// Element texts enter the program as Windows-1252 text: a character outside that set becomes "?".
QString emOitoBits(const QString& texto)
{
    return fromWin1252(toWin1252(texto));
}

int acrescenta(QVector<No>& nos, int pai, No::Tipo tipo, QString valor)
{
    const int indice = nos.size();
    No no;
    no.tipo = tipo;
    no.valor = std::move(valor);
    nos.append(std::move(no));
    if (pai >= 0) {
        No& p = nos[pai];
        if (p.ultimoFilho >= 0)
            nos[p.ultimoFilho].proximo = indice;
        else
            p.primeiroFilho = indice;
        p.ultimoFilho = indice;
    }
    return indice;
}

} // namespace

DocumentoXml DocumentoXml::carregar(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EXmlNFe(QStringLiteral("Não foi possível ler o arquivo XML \"%1\": %2").arg(arquivo, f.errorString()));
    try {
        return interpretar(f.readAll());
    } catch (const EXmlNFe& e) {
        throw EXmlNFe(QStringLiteral("Arquivo XML \"%1\" inválido: %2").arg(arquivo, e.message()));
    }
}

DocumentoXml DocumentoXml::interpretar(const QByteArray& conteudo)
{
    auto nos = std::make_shared<QVector<No>>();
    nos->reserve(conteudo.size() / 24);
    QXmlStreamReader leitor(conteudo);
    QVector<int> abertos;   // the elements not yet closed, innermost last
    bool temRaiz = false;

    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::StartElement: {
            const int pai = abertos.isEmpty() ? -1 : abertos.last();
            abertos.append(acrescenta(*nos, pai, No::Tipo::Elemento, leitor.name().toString()));
            temRaiz = true;
            break;
        }
        case QXmlStreamReader::EndElement:
            (*nos)[abertos.takeLast()].fim = nos->size();
            break;
        case QXmlStreamReader::Characters:
            // Whitespace between elements is layout, not content (it is also dropped outside the root).
            if (!abertos.isEmpty() && !leitor.isWhitespace())
                acrescenta(*nos, abertos.last(), No::Tipo::Texto, emOitoBits(leitor.text().toString()));
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            if (!abertos.isEmpty())
                acrescenta(*nos, abertos.last(), No::Tipo::Outro, {});
            break;
        default:
            break;
        }
    }
    if (leitor.hasError())
        throw EXmlNFe(QStringLiteral("%1 (linha %2, coluna %3)")
                          .arg(leitor.errorString())
                          .arg(leitor.lineNumber())
                          .arg(leitor.columnNumber()));
    if (!temRaiz)
        throw EXmlNFe(QStringLiteral("o documento não tem elemento raiz"));

    DocumentoXml documento;
    documento.m_nos = std::move(nos);
    return documento;
}

ElementoXml DocumentoXml::raiz() const
{
    return m_nos && !m_nos->isEmpty() ? ElementoXml(m_nos.get(), 0) : ElementoXml();
}

ElementoXml ElementoXml::elemento(const QVector<NoXml>* nos, int indice)
{
    while (indice >= 0 && (*nos)[indice].tipo != No::Tipo::Elemento)
        indice = (*nos)[indice].proximo;
    return indice >= 0 ? ElementoXml(nos, indice) : ElementoXml();
}

QString ElementoXml::nome() const
{
    return existe() ? (*m_nos)[m_indice].valor : QString();
}

ElementoXml ElementoXml::filho(QStringView nome) const
{
    if (!existe())
        return {};
    for (int i = (*m_nos)[m_indice].primeiroFilho; i >= 0; i = (*m_nos)[i].proximo) {
        const No& no = (*m_nos)[i];
        if (no.tipo == No::Tipo::Elemento && no.valor == nome)
            return ElementoXml(m_nos, i);
    }
    return {};
}

ElementoXml ElementoXml::caminho(QStringView caminho) const
{
    ElementoXml atual = *this;
    for (QStringView parte : caminho.tokenize(u'/')) {
        atual = atual.filho(parte);
        if (!atual.existe())
            break;
    }
    return atual;
}

QString ElementoXml::texto() const
{
    if (!existe())
        return {};
    const No& no = (*m_nos)[m_indice];
    // The usual case, an element holding one text, needs no concatenation.
    if (no.primeiroFilho >= 0 && no.primeiroFilho == no.ultimoFilho && (*m_nos)[no.primeiroFilho].tipo == No::Tipo::Texto)
        return (*m_nos)[no.primeiroFilho].valor;
    QString texto;
    const int fim = no.fim >= 0 ? no.fim : m_nos->size();
    for (int i = m_indice + 1; i < fim; ++i)
        if ((*m_nos)[i].tipo == No::Tipo::Texto)
            texto += (*m_nos)[i].valor;
    return texto;
}

bool ElementoXml::temConteudo() const
{
    return existe() && (*m_nos)[m_indice].primeiroFilho >= 0;
}

ElementoXml ElementoXml::primeiroFilho() const
{
    return existe() ? elemento(m_nos, (*m_nos)[m_indice].primeiroFilho) : ElementoXml();
}

ElementoXml ElementoXml::proximoIrmao() const
{
    return existe() ? elemento(m_nos, (*m_nos)[m_indice].proximo) : ElementoXml();
}
