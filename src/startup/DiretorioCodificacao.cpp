/*
 * Turns the directory body into its text and back. The body is a header holding a key position and
 * a text length, then a zlib stream of the text combined by exclusive-or with a key table built at
 * compile time. Decoding checks the header, inflates under a size cap, checks the length and only
 * then unscrambles. Encoding runs the same steps backwards. Because exclusive-or undoes itself,
 * embaralhar serves both directions.
 */
#include "startup/DiretorioCodificacao.h"

#include "startup/EDiretorioError.h"

#include <QtEndian>

#include <array>
#include <cstdint>
#include <zlib.h>

namespace {

// The key table: splitmix64 output from a fixed seed, built at compile time.
constexpr std::array<std::uint8_t, kTamanhoTabelaChave> gerarTabela()
{
    std::array<std::uint8_t, kTamanhoTabelaChave> tabela{};
    std::uint64_t estado = 0x5661726E656B2D44ull;
    // Each splitmix64 step yields eight bytes, lowest first, so 4096 bytes take 512 steps.
    for (int i = 0; i < kTamanhoTabelaChave; i += 8) {
        std::uint64_t z = (estado += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        for (int b = 0; b < 8; ++b)
            tabela[std::size_t(i + b)] = std::uint8_t(z >> (8 * b));
    }
    return tabela;
}

constexpr std::array<std::uint8_t, kTamanhoTabelaChave> kTabelaChave = gerarTabela();

void embaralhar(QByteArray& dados, int inicio)
{
    // The key position wraps at the table size: starting at 4090, byte 10 uses table index 4.
    for (qsizetype k = 0; k < dados.size(); ++k)
        dados[k] = char(std::uint8_t(dados[k]) ^ kTabelaChave[std::size_t((inicio + k) % kTamanhoTabelaChave)]);
}

void exigirInicio(qint32 inicio)
{
    // Only positions 0 to 4095 are accepted, for both decoding and encoding.
    if (inicio < 0 || inicio >= kTamanhoTabelaChave)
        throw EDiretorioError(QStringLiteral("Posição inicial %1 fora da tabela de chaves (0 a %2).")
                                  .arg(inicio).arg(kTamanhoTabelaChave - 1));
}

// The whole zlib stream, never more than the limit.
QByteArray inflar(const char* dados, qsizetype tamanho)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw EDiretorioError(QStringLiteral("Não foi possível iniciar o zlib."));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados));
    z.avail_in = uInt(tamanho);
    QByteArray saida;
    char bloco[16384];
    int r = Z_OK;
    // The loop runs while inflate reports progress and ends on stream end, on an error, or on
    // Z_BUF_ERROR when no input is left.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        const qsizetype produzidos = qsizetype(sizeof bloco - z.avail_out);
        // The check runs before the append and on the running total, so the output never exceeds
        // the limit.
        if (saida.size() + produzidos > kLimiteTextoDiretorio) {
            inflateEnd(&z);
            throw EDiretorioError(QStringLiteral("O texto descomprimido passa de %1 bytes.").arg(kLimiteTextoDiretorio));
        }
        saida.append(bloco, produzidos);
    }
    // With room for output, "no progress" means the input ended before the stream did.
    const QString mensagem = z.msg ? QString::fromLatin1(z.msg) : QStringLiteral("código %1").arg(r);
    const uInt sobra = z.avail_in;
    inflateEnd(&z);
    if (r == Z_BUF_ERROR)
        throw EDiretorioError(QStringLiteral("O fluxo zlib da resposta está truncado."));
    if (r != Z_STREAM_END)
        throw EDiretorioError(QStringLiteral("O fluxo zlib da resposta é inválido: %1").arg(mensagem));
    if (sobra != 0)
        throw EDiretorioError(QStringLiteral("Há %1 bytes depois do fim do fluxo zlib.").arg(sobra));
    return saida;
}

} // namespace

QByteArray decodificarDiretorio(const QByteArray& corpo)
{
    if (corpo.size() < 8)
        throw EDiretorioError(QStringLiteral("A resposta tem %1 bytes, menos que o cabeçalho de 8.").arg(corpo.size()));
    // Both fields are signed, so a negative length passes the limit check and ends up as the empty
    // text through the qMax below.
    const qint32 inicio = qFromLittleEndian<qint32>(corpo.constData());
    const qint32 tamanho = qFromLittleEndian<qint32>(corpo.constData() + 4);
    exigirInicio(inicio);
    if (tamanho > kLimiteTextoDiretorio)
        throw EDiretorioError(QStringLiteral("O texto anunciado (%1 bytes) passa do limite de %2 bytes.")
                                  .arg(tamanho).arg(kLimiteTextoDiretorio));
    QByteArray texto = inflar(corpo.constData() + 8, corpo.size() - 8);
    // A length shorter than the inflated text only cuts it; inflated bytes past the length are
    // discarded.
    if (tamanho > texto.size())
        throw EDiretorioError(QStringLiteral("O texto anunciado (%1 bytes) é maior que o descomprimido (%2 bytes).")
                                  .arg(tamanho).arg(texto.size()));
    texto.truncate(qMax(tamanho, 0));
    // Unscrambling after the cut touches only the announced bytes.
    embaralhar(texto, inicio);
    return texto;
}

QByteArray codificarDiretorio(const QByteArray& texto, int inicio)
{
    exigirInicio(inicio);
    if (texto.size() > kLimiteTextoDiretorio)
        throw EDiretorioError(QStringLiteral("O texto (%1 bytes) passa do limite de %2 bytes.")
                                  .arg(texto.size()).arg(kLimiteTextoDiretorio));
    QByteArray embaralhado = texto;
    embaralhar(embaralhado, inicio);
    // compressBound gives room for the worst case, and the body is cut to the real compressed size
    // afterwards.
    uLongf tamanhoComprimido = compressBound(uLong(embaralhado.size()));
    QByteArray corpo(8 + qsizetype(tamanhoComprimido), Qt::Uninitialized);
    qToLittleEndian<qint32>(inicio, corpo.data());
    // The header length is the size of the plain text, which equals the scrambled text's size.
    qToLittleEndian<qint32>(qint32(texto.size()), corpo.data() + 4);
    compress2(reinterpret_cast<Bytef*>(corpo.data() + 8), &tamanhoComprimido,
              reinterpret_cast<const Bytef*>(embaralhado.constData()), uLong(embaralhado.size()), Z_BEST_COMPRESSION);
    corpo.truncate(8 + qsizetype(tamanhoComprimido));
    return corpo;
}
