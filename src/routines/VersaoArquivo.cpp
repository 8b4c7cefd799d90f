/*
 * Reads the version a program file carries as text, by searching its bytes for the version prefix
 * followed by four dotted numbers and a NUL. The file is memory-mapped when possible and read
 * whole otherwise; both paths feed the same search. Read failures and a missing marker are thrown
 * as EVersaoArquivo. The public functions either format the four numbers or pick one of them.
 */
#include "routines/VersaoArquivo.h"

#include "platform/text/ErroSistema.h"
#include "routines/MarcaVersao.h"

#include <QByteArrayView>
#include <QFile>

#include <array>
#include <optional>

namespace {

using NumerosVersao = std::array<int, 4>;

// "1.0.12.3" followed by a NUL: four decimal numbers of at most 16 bits each, as in a program file's version record.
std::optional<NumerosVersao> leNumeros(QByteArrayView texto)
{
    NumerosVersao numeros{};
    qsizetype i = 0;
    for (std::size_t parte = 0; parte < numeros.size(); ++parte) {
        if (parte > 0) {
            if (i >= texto.size() || texto[i] != '.')
                return std::nullopt;
            ++i;
        }
        const qsizetype inicio = i;
        long valor = 0;
        // At most five digits per part, so in "123456" reading stops after five digits and the
        // part then fails the dot or NUL check.
        while (i < texto.size() && i - inicio < 5 && texto[i] >= '0' && texto[i] <= '9')
            valor = valor * 10 + (texto[i++] - '0');
        // An empty part, or one above 65535, rejects the whole candidate.
        if (i == inicio || valor > 0xFFFF)
            return std::nullopt;
        numeros[parte] = int(valor);
    }
    if (i >= texto.size() || texto[i] != '\0')
        return std::nullopt;
    return numeros;
}

// The first well-formed version marker in the bytes. The bare prefix also occurs in every program file (this very
// routine holds it to search with), so occurrences not followed by a version are passed over.
std::optional<NumerosVersao> procuraVersao(QByteArrayView conteudo)
{
    const QByteArrayView prefixo(VARNEK_PREFIXO_VERSAO);
    // Each new search starts one byte past the last hit, so every occurrence is tried in file
    // order.
    for (qsizetype pos = conteudo.indexOf(prefixo); pos >= 0; pos = conteudo.indexOf(prefixo, pos + 1)) {
        if (auto numeros = leNumeros(conteudo.sliced(pos + prefixo.size())))
            return numeros;
    }
    return std::nullopt;
}

EVersaoArquivo falhaDeLeitura(const QFile& file)
{
    return EVersaoArquivo(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(file.fileName(), traduzirErroSistema(file.errorString())));
}

NumerosVersao numerosDoArquivo(const QString& arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw falhaDeLeitura(file);
    std::optional<NumerosVersao> numeros;
    const qint64 tamanho = file.size();
    // An empty file, or one that map() refuses, is read with readAll() instead.
    if (uchar* mapa = tamanho > 0 ? file.map(0, tamanho) : nullptr) {
        numeros = procuraVersao(QByteArrayView(mapa, tamanho));
        // The numbers are copied out of the mapping before it is released.
        file.unmap(mapa);
    } else {
        const QByteArray conteudo = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw falhaDeLeitura(file);
        numeros = procuraVersao(conteudo);
    }
    if (!numeros)
        throw EVersaoArquivo(QStringLiteral("O arquivo \"%1\" não tem informação de versão").arg(arquivo));
    return *numeros;
}

} // namespace

EVersaoArquivo::EVersaoArquivo(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString())
{
}

QString EVersaoArquivo::message() const
{
    return QString::fromUtf8(what());
}

QString versaoArquivo(const QString& arquivo, bool quatroPartes)
{
    const NumerosVersao n = numerosDoArquivo(arquivo);
    QString versao = QStringLiteral("%1.%2.%3").arg(n[0]).arg(n[1]).arg(n[2]);
    if (quatroPartes)
        versao += QStringLiteral(".%1").arg(n[3]);
    return versao;
}

int releaseArquivo(const QString& arquivo)
{
    return numerosDoArquivo(arquivo)[2];
}
