/*
 * Builds an outgoing e-mail as a byte stream produced on demand. MensagemMime::montar opens every
 * file up front, so a missing or oversized one fails before anything is produced, then queues
 * header text and files into a FluxoMime. FluxoMime keeps a queue of pieces, merging adjacent
 * text, and reads each file in 57 KiB blocks, base64-encoding it only when the reader reaches it.
 * ler copies from the current encoded piece and pulls the next one when it is used up. The message
 * nests multipart/mixed around multipart/related around multipart/alternative; the outer two
 * appear only when there is an attachment or there are pictures.
 */
#include "MensagemMime.h"

#include "platform/io/LeituraLimitada.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QUuid>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// RFC 2047 encoded word when the text is not plain ASCII.
QByteArray cabecalhoTexto(const QString& texto)
{
    // Control characters as well as non-ASCII ones force the encoded form: "Relatório" becomes
    // =?UTF-8?B?...?= while "Report" passes as is.
    for (const QChar c : texto)
        if (c.unicode() > 126 || c.unicode() < 32)
            return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
    // Reached only with characters 32 to 126, so toLatin1 keeps every one.
    return texto.toLatin1();
}

// Addresses are checked before a message is made; one outside ASCII only goes to a server that takes SMTPUTF8,
// where headers are UTF-8.
QByteArray endereco(const QString& nome, const QString& email)
{
    if (nome.isEmpty())
        return email.toUtf8();
    return cabecalhoTexto(nome) + " <" + email.toUtf8() + ">";
}

QByteArray base64EmLinhas(const QByteArray& dados)
{
    const QByteArray b64 = dados.toBase64();
    QByteArray saida;
    // Reserves room for the text plus CRLF after each 76-character line: 152 base64 characters
    // make two lines, 156 bytes out of the 158 reserved.
    saida.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        saida += b64.mid(i, 76) + "\r\n";
    return saida;
}

std::unique_ptr<QFile> abrirArquivo(const QString& caminho)
{
    auto arquivo = std::make_unique<QFile>(caminho);
    if (!arquivo->open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                     .arg(caminho, arquivo->errorString()).toStdString());
    // The size is checked when the file is opened, before any of the message is produced.
    if (arquivo->size() > MensagemMime::kMaiorArquivo)
        throw std::runtime_error(QStringLiteral("O arquivo \"%1\" passa de %2, o limite de um anexo do e-mail.")
                                     .arg(caminho, textoTamanho(MensagemMime::kMaiorArquivo)).toStdString());
    return arquivo;
}

// A file name as a quoted header parameter: a quote or backslash of the name is escaped there (the file itself is
// read by its own path).
QByteArray nomeArquivo(const QString& caminho)
{
    QByteArray nome = cabecalhoTexto(QFileInfo(caminho).fileName());
    // Backslashes are doubled before quotes are escaped, so the backslash added before a quote is
    // not doubled again.
    nome.replace("\\", "\\\\").replace("\"", "\\\"");
    return nome;
}

QByteArray cabecalhoArquivo(const QString& caminho)
{
    const QByteArray tipo = QMimeDatabase().mimeTypeForFile(caminho).name().toLatin1();
    return "Content-Type: " + tipo + "; name=\"" + nomeArquivo(caminho) + "\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "Content-Disposition: attachment; filename=\"" + nomeArquivo(caminho) + "\"\r\n\r\n";
}

QByteArray cabecalhoImagem(const MensagemMime::Imagem& imagem)
{
    return "Content-Type: image/jpeg; name=\"" + nomeArquivo(imagem.caminho) + "\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "Content-Disposition: inline; filename=\"" + nomeArquivo(imagem.caminho) + "\"\r\n"
           "Content-ID: <" + imagem.contentId.toLatin1() + ">\r\n\r\n";
}

QByteArray parteTexto(const char* tipo, const QString& texto)
{
    return QByteArray("Content-Type: ") + tipo + "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
           + base64EmLinhas(texto.toUtf8());
}

QByteArray tipoMultipart(const char* subtipo, const QByteArray& fronteira, const char* extra = "")
{
    return QByteArray("Content-Type: multipart/") + subtipo + "; boundary=\"" + fronteira + "\"" + extra + "\r\n";
}

QByteArray dataRfc2822(const QDateTime& data)
{
    // The offset becomes ±HHMM: -10800 seconds gives -0300, and 19800 gives +0530.
    const int segundos = data.offsetFromUtc();
    // The C locale keeps day and month names in English, as the Date header requires.
    return QLocale::c().toString(data, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
           + QString::asprintf("%c%02d%02d", segundos < 0 ? '-' : '+', qAbs(segundos) / 3600,
                               qAbs(segundos) % 3600 / 60).toLatin1();
}

} // namespace

struct FluxoMime::Trecho
{
    QByteArray texto;
    std::unique_ptr<QFile> arquivo;   // read and encoded when reached
};

FluxoMime::FluxoMime() = default;
FluxoMime::~FluxoMime() = default;

void FluxoMime::texto(const QByteArray& bytes)
{
    // Text after text is joined into one piece; after a file a new piece starts, so the file keeps
    // its place.
    if (!m_trechos.empty() && !m_trechos.back().arquivo)
        m_trechos.back().texto += bytes;
    else
        m_trechos.push_back({bytes, nullptr});
}

void FluxoMime::arquivoBase64(std::unique_ptr<QFile> arquivo)
{
    m_trechos.push_back({{}, std::move(arquivo)});
}

bool FluxoMime::proximoTrecho()
{
    // A whole number of 57-byte groups makes whole 76-character lines: only the file's last piece is padded.
    constexpr qint64 kBloco = 57 * 1024;
    while (!m_trechos.empty()) {
        Trecho& trecho = m_trechos.front();
        if (!trecho.arquivo) {
            m_pendente = std::move(trecho.texto);
            m_trechos.pop_front();
            return true;
        }
        QByteArray bloco(kBloco, Qt::Uninitialized);
        qint64 lidos = 0;
        while (lidos < kBloco) {
            const qint64 n = trecho.arquivo->read(bloco.data() + lidos, kBloco - lidos);
            if (n < 0)
                throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                             .arg(trecho.arquivo->fileName(), trecho.arquivo->errorString())
                                             .toStdString());
            if (n == 0)
                break;
            lidos += n;
        }
        bloco.truncate(lidos);
        // A short read means the file's end was reached, so the piece is dropped. A full block
        // leaves it for the next call, and an empty final read yields nothing and moves on to the
        // next piece.
        if (lidos < kBloco)
            m_trechos.pop_front();
        if (lidos > 0) {
            m_pendente = base64EmLinhas(bloco);
            return true;
        }
    }
    return false;
}

qint64 FluxoMime::ler(char* destino, qint64 maximo)
{
    qint64 copiados = 0;
    while (copiados < maximo) {
        // The current piece is used up (also at the start, when both are empty), so it is replaced
        // by the next; when there is no next piece the copy ends short.
        if (m_lido == m_pendente.size()) {
            m_pendente.clear();
            m_lido = 0;
            if (!proximoTrecho())
                break;
        }
        const qint64 n = std::min<qint64>(maximo - copiados, m_pendente.size() - m_lido);
        std::memcpy(destino + copiados, m_pendente.constData() + m_lido, size_t(n));
        m_lido += n;
        copiados += n;
    }
    return copiados;
}

QByteArray FluxoMime::lerTudo()
{
    QByteArray tudo;
    char bloco[65536];
    // Stops when ler returns 0, which happens only once every piece has been consumed.
    for (qint64 n; (n = ler(bloco, sizeof bloco)) > 0;)
        tudo.append(bloco, n);
    return tudo;
}

std::unique_ptr<FluxoMime> MensagemMime::montar(const QDateTime& data) const
{
    // Mail programs show the richest alternative they can (the HTML, else the text), the pictures the HTML names
    // beside it, and then the attached file.
    const QByteArray base = "=_varnek_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray alternativas = base + "_a", relacionadas = base + "_r", mista = base + "_m";
    std::unique_ptr<QFile> arquivoAnexo = anexo.isEmpty() ? nullptr : abrirArquivo(anexo);
    std::vector<std::unique_ptr<QFile>> arquivosImagens;
    for (const Imagem& imagem : imagens)
        arquivosImagens.push_back(abrirArquivo(imagem.caminho));

    auto fluxo = std::make_unique<FluxoMime>();
    fluxo->texto("Date: " + dataRfc2822(data) + "\r\n"
                 "From: " + endereco(nomeRemetente, remetente) + "\r\n"
                 "Reply-To: " + remetente.toUtf8() + "\r\n"
                 "To: " + destinatario.toUtf8() + "\r\n"
                 "Subject: " + cabecalhoTexto(assunto) + "\r\n"
                 "MIME-Version: 1.0\r\n");
    // With an attachment the whole body is a multipart/mixed whose first part is what follows.
    if (arquivoAnexo)
        fluxo->texto(tipoMultipart("mixed", mista) + "\r\n--" + mista + "\r\n");
    // The related part's type parameter names its root, the alternative that comes next.
    if (!imagens.isEmpty())
        fluxo->texto(tipoMultipart("related", relacionadas, "; type=\"multipart/alternative\"") + "\r\n--"
                     + relacionadas + "\r\n");
    // The plain text comes first and the HTML last, as mail programs prefer the last alternative
    // they can show.
    fluxo->texto(tipoMultipart("alternative", alternativas) + "\r\n"
                 "--" + alternativas + "\r\n" + parteTexto("text/plain", texto) + "\r\n"
                 "--" + alternativas + "\r\n" + parteTexto("text/html", html) + "\r\n"
                 "--" + alternativas + "--\r\n");
    if (!imagens.isEmpty()) {
        for (qsizetype i = 0; i < imagens.size(); ++i) {
            // Each picture follows the alternative inside the related part, where the HTML finds
            // it through its Content-ID.
            fluxo->texto("\r\n--" + relacionadas + "\r\n" + cabecalhoImagem(imagens[i]));
            fluxo->arquivoBase64(std::move(arquivosImagens[size_t(i)]));
        }
        fluxo->texto("\r\n--" + relacionadas + "--\r\n");
    }
    if (arquivoAnexo) {
        // The attachment closes the mixed part after the alternative or related block.
        fluxo->texto("\r\n--" + mista + "\r\n" + cabecalhoArquivo(anexo));
        fluxo->arquivoBase64(std::move(arquivoAnexo));
        fluxo->texto("\r\n--" + mista + "--\r\n");
    }
    return fluxo;
}
