#include "MensagemMime.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QUuid>
#include <stdexcept>

namespace {

// RFC 2047 encoded word when the text is not plain ASCII.
QByteArray cabecalhoTexto(const QString& texto)
{
    for (const QChar c : texto)
        if (c.unicode() > 126 || c.unicode() < 32)
            return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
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
    saida.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        saida += b64.mid(i, 76) + "\r\n";
    return saida;
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                     .arg(caminho, arquivo.errorString()).toStdString());
    return arquivo.readAll();
}

// A file name as a quoted header parameter: a quote or backslash of the name is escaped there (the file itself is
// read by its own path).
QByteArray nomeArquivo(const QString& caminho)
{
    QByteArray nome = cabecalhoTexto(QFileInfo(caminho).fileName());
    nome.replace("\\", "\\\\").replace("\"", "\\\"");
    return nome;
}

QByteArray parteArquivo(const QString& caminho)
{
    const QByteArray tipo = QMimeDatabase().mimeTypeForFile(caminho).name().toLatin1();
    return "Content-Type: " + tipo + "; name=\"" + nomeArquivo(caminho) + "\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "Content-Disposition: attachment; filename=\"" + nomeArquivo(caminho) + "\"\r\n\r\n"
           + base64EmLinhas(lerArquivo(caminho));
}

QByteArray parteImagem(const MensagemMime::Imagem& imagem)
{
    return "Content-Type: image/jpeg; name=\"" + nomeArquivo(imagem.caminho) + "\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "Content-Disposition: inline; filename=\"" + nomeArquivo(imagem.caminho) + "\"\r\n"
           "Content-ID: <" + imagem.contentId.toLatin1() + ">\r\n\r\n"
           + base64EmLinhas(lerArquivo(imagem.caminho));
}

QByteArray dataRfc2822(const QDateTime& data)
{
    const int segundos = data.offsetFromUtc();
    return QLocale::c().toString(data, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
           + QString::asprintf("%c%02d%02d", segundos < 0 ? '-' : '+', qAbs(segundos) / 3600,
                               qAbs(segundos) % 3600 / 60).toLatin1();
}

} // namespace

QByteArray MensagemMime::montar(const QDateTime& data) const
{
    const QByteArray fronteira = "=_varnek_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QList<QByteArray> partes;
    if (!anexo.isEmpty())
        partes << parteArquivo(anexo);
    for (const Imagem& imagem : imagens)
        partes << parteImagem(imagem);
    partes << "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 7bit\r\n\r\n";
    partes << "Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                  + base64EmLinhas(html.toUtf8());

    QByteArray texto;
    texto += "Date: " + dataRfc2822(data) + "\r\n";
    texto += "From: " + endereco(nomeRemetente, remetente) + "\r\n";
    texto += "Reply-To: " + remetente.toUtf8() + "\r\n";
    texto += "To: " + destinatario.toUtf8() + "\r\n";
    texto += "Subject: " + cabecalhoTexto(assunto) + "\r\n";
    texto += "MIME-Version: 1.0\r\n";
    texto += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n";
    texto += "Content-Disposition: inline\r\n\r\n";
    for (const QByteArray& parte : partes)
        texto += "--" + fronteira + "\r\n" + parte + "\r\n";
    texto += "--" + fronteira + "--\r\n";
    return texto;
}
