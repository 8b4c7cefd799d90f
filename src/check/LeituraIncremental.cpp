// Reading a journal file as a stream of lines of bounded length, so a journal grown huge (or filled with garbage by
// a broken disk) costs time in proportion to its size and memory in proportion to one line.
#include "check/LeituraIncremental.h"

#include <QFile>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file put in place of the one read before (a journal copied back, another day's renamed) is told by these last
// bytes of the part read.
constexpr qint64 kBytesConferidos = 64;

// The lines of a file from where it stands, read in large blocks into one buffer: a line longer than the limit is
// skipped to its end without being held.
class LinhasDoArquivo
{
public:
    explicit LinhasDoArquivo(QFile& arquivo) : m_arquivo(arquivo) { m_buffer.resize(16 * DiarioConferencia::linhaMaxima); }

    // The next line without its end (valid until the next call), or false at the end of the file. `longa`: it was
    // longer than the limit (`linha` empty); `cortada`: the file ends inside it; `tamanho`: its bytes, its end
    // included.
    bool proxima(QByteArrayView& linha, bool& longa, bool& cortada, qint64& tamanho)
    {
        longa = cortada = false;
        tamanho = 0;
        for (;;) {
            char* dados = m_buffer.data();
            const qsizetype n = m_fim - m_inicio;
            if (const void* fimDaLinha = std::memchr(dados + m_inicio, '\n', size_t(n))) {
                const qsizetype comprimento = static_cast<const char*>(fimDaLinha) - (dados + m_inicio);
                tamanho += comprimento + 1;
                longa = longa || comprimento > DiarioConferencia::linhaMaxima;
                linha = longa ? QByteArrayView() : QByteArrayView(dados + m_inicio, comprimento);
                m_inicio += comprimento + 1;
                return true;
            }
            if (n > DiarioConferencia::linhaMaxima) {
                // Past the limit with no end in sight: what is here is skipped.
                longa = true;
                tamanho += n;
                m_inicio = m_fim = 0;
            } else if (m_inicio > 0) {
                std::memmove(dados, dados + m_inicio, size_t(n));
                m_inicio = 0;
                m_fim = n;
            }
            if (m_fimDoArquivo) {
                if (m_fim == m_inicio && !longa)
                    return false;
                tamanho += m_fim - m_inicio;
                linha = longa ? QByteArrayView() : QByteArrayView(dados + m_inicio, m_fim - m_inicio);
                m_inicio = m_fim;
                cortada = true;
                return true;
            }
            const qint64 lidos = m_arquivo.read(dados + m_fim, m_buffer.size() - m_fim);
            if (lidos <= 0)
                m_fimDoArquivo = true;
            else
                m_fim += lidos;
        }
    }

private:
    QFile& m_arquivo;
    QByteArray m_buffer;
    qsizetype m_inicio = 0, m_fim = 0;   // the bytes read and not yet given
    bool m_fimDoArquivo = false;
};

QByteArray lerEm(int fd, qint64 posicao, qint64 tamanho)
{
    QByteArray bytes(tamanho, Qt::Uninitialized);
    const ssize_t n = ::pread(fd, bytes.data(), size_t(tamanho), posicao);
    bytes.resize(n > 0 ? n : 0);
    return bytes;
}

} // namespace

bool LeituraIncremental::avancar(const std::function<void(const DiarioConferencia::Entrada&)>& entrada)
{
    QFile arquivo(m_arquivo);
    struct stat estado {};
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || ::fstat(arquivo.handle(), &estado) != 0) {
        m_resto.clear();
        m_tamanhoResto = 0;
        return !m_aberto;
    }
    const int fd = arquivo.handle();
    if (m_aberto
        && (quint64(estado.st_dev) != m_dispositivo || quint64(estado.st_ino) != m_inode || estado.st_size < m_lido
            || lerEm(fd, m_lido - m_antesDoLido.size(), m_antesDoLido.size()) != m_antesDoLido))
        return false;
    m_aberto = true;
    m_dispositivo = quint64(estado.st_dev);
    m_inode = quint64(estado.st_ino);
    if (m_lido > 0 && !arquivo.seek(m_lido))
        return false;
    m_resto.clear();
    m_tamanhoResto = 0;
    m_restoLongo = false;
    const qint64 lidoAntes = m_lido;
    LinhasDoArquivo linhas(arquivo);
    QByteArrayView linha;
    bool longa = false, cortada = false;
    qint64 tamanho = 0;
    while (linhas.proxima(linha, longa, cortada, tamanho)) {
        if (cortada) {
            // Kept, not read: the writer may be in the middle of it.
            m_tamanhoResto = tamanho;
            m_restoLongo = longa;
            if (!longa)
                m_resto = linha.toByteArray();
            break;
        }
        m_lido += tamanho;
        if (const auto e = longa ? m_leitor.longa(tamanho) : m_leitor.linha(linha, tamanho))
            entrada(*e);
    }
    if (m_lido != lidoAntes) {
        const qint64 conferidos = std::min(m_lido, kBytesConferidos);
        m_antesDoLido = lerEm(fd, m_lido - conferidos, conferidos);
    }
    return true;
}

void LeituraIncremental::concluir(const std::function<void(const DiarioConferencia::Entrada&)>& entrada)
{
    if (m_tamanhoResto > 0) {
        if (const auto e = m_restoLongo ? m_leitor.longa(m_tamanhoResto) : m_leitor.linha(m_resto, m_tamanhoResto))
            entrada(*e);
        // A line the file ends inside marks a cut as the writer does.
        if (const auto e = m_leitor.linha(LeitorEntradas::marcaCorte, 0))
            entrada(*e);
    }
    if (const auto e = m_leitor.fim())
        entrada(*e);
}
