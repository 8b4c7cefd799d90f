#include "document/DocumentoXml.h"

#include "platform/io/LeituraLimitada.h"
#include "platform/text/ErroSistema.h"
#include "platform/text/Win1252.h"

#include <QFile>

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <limits>

EXmlNFe::EXmlNFe(const QString& message) : std::runtime_error(message.toStdString()) {}

QString EXmlNFe::message() const { return QString::fromUtf8(what()); }

namespace {

using No = ArvoreXml::No;

// Expat reports names as "namespace-uri" + separator + "local name" (just the local name outside any namespace).
constexpr char separadorNamespace = '\x01';

// What the parser callbacks build: the tree, the open elements, where the pending character data starts.
struct Construcao {
    XML_Parser analisador = nullptr;
    bool declaracaoRecusada = false;   // a DOCTYPE or entity declaration stopped the parser
    ArvoreXml arvore;
    QVector<int> abertos;              // elements not yet closed, innermost last
    int inicioTexto = -1;              // start of the character data since the last markup, -1 when none
    std::unordered_map<std::string_view, int> indiceNome;   // views into arvore.nomes' UTF-8 copies below
    std::deque<std::string> nomesUtf8;

    int acrescenta(const No& no)
    {
        const int indice = arvore.nos.size();
        arvore.nos.append(no);
        if (!abertos.isEmpty()) {
            No& pai = arvore.nos[abertos.last()];
            if (pai.ultimoFilho >= 0)
                arvore.nos[pai.ultimoFilho].proximo = indice;
            else
                pai.primeiroFilho = indice;
            pai.ultimoFilho = indice;
        }
        return indice;
    }

    // Whitespace between elements is layout, not content; other character data becomes a text node.
    void fechaTexto()
    {
        if (inicioTexto < 0)
            return;
        const char* inicio = arvore.textos.data() + inicioTexto;
        const char* fim = arvore.textos.data() + arvore.textos.size();
        const bool soEspacos = std::all_of(inicio, fim, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        if (soEspacos || abertos.isEmpty()) {
            arvore.textos.resize(size_t(inicioTexto));
        } else {
            No no;
            no.tipo = No::Tipo::Texto;
            no.inicio = inicioTexto;
            no.tamanho = int(arvore.textos.size()) - inicioTexto;
            acrescenta(no);
        }
        inicioTexto = -1;
    }

    int nomeLocal(const char* nome)
    {
        const char* local = std::strrchr(nome, separadorNamespace);
        local = local ? local + 1 : nome;
        const std::string_view chave(local);
        const auto achado = indiceNome.find(chave);
        if (achado != indiceNome.end())
            return achado->second;
        const int indice = int(arvore.nomes.size());
        arvore.nomes.append(QString::fromUtf8(local, qsizetype(chave.size())));
        indiceNome.emplace(nomesUtf8.emplace_back(chave), indice);
        return indice;
    }
};

void XMLCALL abreElemento(void* dados, const XML_Char* nome, const XML_Char**)
{
    auto* c = static_cast<Construcao*>(dados);
    c->fechaTexto();
    No no;
    no.nome = c->nomeLocal(nome);
    c->abertos.append(c->acrescenta(no));
}

void XMLCALL fechaElemento(void* dados, const XML_Char*)
{
    auto* c = static_cast<Construcao*>(dados);
    c->fechaTexto();
    c->arvore.nos[c->abertos.takeLast()].fim = c->arvore.nos.size();
}

void XMLCALL texto(void* dados, const XML_Char* s, int tamanho)
{
    auto* c = static_cast<Construcao*>(dados);
    if (c->inicioTexto < 0)
        c->inicioTexto = int(c->arvore.textos.size());
    c->arvore.textos.append(s, size_t(tamanho));
}

// Comments and processing instructions inside an element are child nodes without text.
void outroNo(Construcao* c)
{
    c->fechaTexto();
    if (!c->abertos.isEmpty()) {
        No no;
        no.tipo = No::Tipo::Outro;
        c->acrescenta(no);
    }
}

void XMLCALL comentario(void* dados, const XML_Char*)
{
    outroNo(static_cast<Construcao*>(dados));
}

void XMLCALL instrucao(void* dados, const XML_Char*, const XML_Char*)
{
    outroNo(static_cast<Construcao*>(dados));
}

// An NF-e never has a document type: a DOCTYPE, and with it any entity (the nested ones that expand into gigabytes,
// the external ones that read local files), is refused before anything is declared, whatever this expat allows.
void recusaDeclaracao(void* dados)
{
    auto* c = static_cast<Construcao*>(dados);
    c->declaracaoRecusada = true;
    XML_StopParser(c->analisador, XML_FALSE);
}

void XMLCALL inicioDoctype(void* dados, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    recusaDeclaracao(dados);
}

void XMLCALL declaracaoEntidade(void* dados, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*)
{
    recusaDeclaracao(dados);
}

// Expat knows UTF-8, UTF-16, ISO-8859-1 and US-ASCII; files written on Windows may declare windows-1252.
int XMLCALL codificacaoDesconhecida(void*, const XML_Char* nome, XML_Encoding* info)
{
    const QByteArray n = QByteArray(nome).toLower();
    if (n != "windows-1252" && n != "cp1252")
        return XML_STATUS_ERROR;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        info->map[b] = fromWin1252(QByteArrayView(&byte, 1)).at(0).unicode();
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// Element texts enter the program as Windows-1252 text: a character outside that set becomes "?".
QString emOitoBits(const char* utf8, int tamanho)
{
    const QString texto = QString::fromUtf8(utf8, tamanho);
    const bool ascii = std::all_of(utf8, utf8 + tamanho, [](char c) { return (c & 0x80) == 0; });
    return ascii ? texto : fromWin1252(toWin1252(texto));
}

} // namespace

DocumentoXml DocumentoXml::carregar(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EXmlNFe(QStringLiteral("Não foi possível ler o arquivo XML \"%1\": %2").arg(arquivo, traduzirErroSistema(f.errorString())));
    QByteArray conteudo;
    try {
        conteudo = lerComLimite(f, kTamanhoMaximoArquivo, QStringLiteral("Arquivo XML \"%1\"").arg(arquivo));
    } catch (const std::exception& e) {
        throw EXmlNFe(QString::fromUtf8(e.what()));
    }
    try {
        return interpretar(conteudo);
    } catch (const EXmlNFe& e) {
        throw EXmlNFe(QStringLiteral("Arquivo XML \"%1\" inválido: %2").arg(arquivo, e.message()));
    }
}

DocumentoXml DocumentoXml::interpretar(const QByteArray& conteudo)
{
    if (conteudo.size() > std::numeric_limits<int>::max())
        throw EXmlNFe(QStringLiteral("arquivo grande demais para uma NF-e"));
    auto c = std::make_unique<Construcao>();
    c->arvore.nos.reserve(conteudo.size() / 40);
    // The texts never outgrow the file (no entity can expand): reserved once, never copied while growing; the
    // pages not written to take no memory.
    c->arvore.textos.reserve(size_t(conteudo.size()));

    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> analisador(
        XML_ParserCreateNS(nullptr, separadorNamespace), &XML_ParserFree);
    if (!analisador)
        throw EXmlNFe(QStringLiteral("sem memória para ler o XML"));
    XML_Parser p = analisador.get();
    c->analisador = p;
    XML_SetUserData(p, c.get());
    XML_SetStartDoctypeDeclHandler(p, inicioDoctype);
    XML_SetEntityDeclHandler(p, declaracaoEntidade);
    XML_SetElementHandler(p, abreElemento, fechaElemento);
    XML_SetCharacterDataHandler(p, texto);
    XML_SetCommentHandler(p, comentario);
    XML_SetProcessingInstructionHandler(p, instrucao);
    XML_SetUnknownEncodingHandler(p, codificacaoDesconhecida, nullptr);

    const bool lido = XML_Parse(p, conteudo.constData(), int(conteudo.size()), XML_TRUE) != XML_STATUS_ERROR;
    if (c->declaracaoRecusada)
        throw EXmlNFe(QStringLiteral("o XML traz uma declaração DOCTYPE ou de entidade, que uma NF-e não tem (linha %1)")
                          .arg(XML_GetCurrentLineNumber(p)));
    if (!lido)
        throw EXmlNFe(QStringLiteral("%1 (linha %2, coluna %3)")
                          .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(p))))
                          .arg(XML_GetCurrentLineNumber(p))
                          .arg(XML_GetCurrentColumnNumber(p) + 1));

    DocumentoXml documento;
    documento.m_arvore = std::make_shared<const ArvoreXml>(std::move(c->arvore));
    return documento;
}

ElementoXml DocumentoXml::raiz() const
{
    return m_arvore && !m_arvore->nos.isEmpty() ? ElementoXml(m_arvore.get(), 0) : ElementoXml();
}

ElementoXml ElementoXml::primeiroElementoDesde(int indice) const
{
    while (indice >= 0 && m_arvore->nos[indice].tipo != No::Tipo::Elemento)
        indice = m_arvore->nos[indice].proximo;
    return indice >= 0 ? ElementoXml(m_arvore, indice) : ElementoXml();
}

QString ElementoXml::nome() const
{
    return existe() ? m_arvore->nomes[no().nome] : QString();
}

ElementoXml ElementoXml::filho(QStringView nome) const
{
    if (!existe())
        return {};
    for (int i = no().primeiroFilho; i >= 0; i = m_arvore->nos[i].proximo) {
        const No& n = m_arvore->nos[i];
        if (n.tipo == No::Tipo::Elemento && m_arvore->nomes[n.nome] == nome)
            return ElementoXml(m_arvore, i);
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
    const No& elemento = no();
    const char* textos = m_arvore->textos.data();
    // The usual case, an element holding one text, needs no joining.
    if (elemento.primeiroFilho >= 0 && elemento.primeiroFilho == elemento.ultimoFilho) {
        const No& unico = m_arvore->nos[elemento.primeiroFilho];
        if (unico.tipo == No::Tipo::Texto)
            return emOitoBits(textos + unico.inicio, unico.tamanho);
    }
    std::string junto;
    const int fim = elemento.fim >= 0 ? elemento.fim : m_arvore->nos.size();
    for (int i = m_indice + 1; i < fim; ++i) {
        const No& n = m_arvore->nos[i];
        if (n.tipo == No::Tipo::Texto)
            junto.append(textos + n.inicio, size_t(n.tamanho));
    }
    return emOitoBits(junto.data(), int(junto.size()));
}

qsizetype ElementoXml::tamanhoTexto() const
{
    if (!existe())
        return 0;
    // UTF-8 continuation bytes (10xxxxxx) do not start a character; 8-bit text has one unit per character.
    qsizetype caracteres = 0;
    const int fim = no().fim >= 0 ? no().fim : m_arvore->nos.size();
    for (int i = m_indice + 1; i < fim; ++i) {
        const No& n = m_arvore->nos[i];
        if (n.tipo == No::Tipo::Texto)
            caracteres += std::count_if(m_arvore->textos.data() + n.inicio, m_arvore->textos.data() + n.inicio + n.tamanho,
                                        [](char c) { return (c & 0xC0) != 0x80; });
    }
    return caracteres;
}

bool ElementoXml::temConteudo() const
{
    return existe() && no().primeiroFilho >= 0;
}

ElementoXml ElementoXml::primeiroFilho() const
{
    return existe() ? primeiroElementoDesde(no().primeiroFilho) : ElementoXml();
}

ElementoXml ElementoXml::proximoIrmao() const
{
    return existe() ? primeiroElementoDesde(no().proximo) : ElementoXml();
}

void ElementoXml::cadaDescendente(const std::function<void(const ElementoXml&)>& visita) const
{
    if (!existe())
        return;
    // Nodes are stored in document order, those below an element right after it.
    const int fim = no().fim >= 0 ? no().fim : m_arvore->nos.size();
    for (int i = m_indice + 1; i < fim; ++i)
        if (m_arvore->nos[i].tipo == No::Tipo::Elemento)
            visita(ElementoXml(m_arvore, i));
}
