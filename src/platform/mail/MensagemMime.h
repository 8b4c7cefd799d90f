#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <deque>
#include <memory>

class QFile;

// A message's text as it is sent: read piece by piece, files read and encoded as they go, so a large attachment
// never sits in memory whole (nor its encoded copy).
class FluxoMime
{
public:
    FluxoMime();
    ~FluxoMime();
    FluxoMime(const FluxoMime&) = delete;
    FluxoMime& operator=(const FluxoMime&) = delete;

    // Up to `maximo` next bytes into `destino`; 0 at the end of the message. A file that can no longer be read
    // throws std::runtime_error naming it.
    qint64 ler(char* destino, qint64 maximo);
    // The rest of the message in one piece (tests, small messages).
    QByteArray lerTudo();

    void texto(const QByteArray& bytes);
    void arquivoBase64(std::unique_ptr<QFile> arquivo);

private:
    bool proximoTrecho();

    struct Trecho;
    std::deque<Trecho> m_trechos;
    QByteArray m_pendente;
    qsizetype m_lido = 0;
};

// One e-mail as the mail server receives it: headers, then the text and the HTML as alternatives of one another
// (with the HTML's inline pictures beside them), then the attached file.
struct MensagemMime
{
    struct Imagem
    {
        QString contentId; // six digits, without the angle brackets
        QString caminho;
    };

    // The largest attached file or picture: mail servers take some tens of MiB in all, and a larger file is told
    // before anything is sent.
    static constexpr qint64 kMaiorArquivo = 50 * 1024 * 1024;

    QString remetente, nomeRemetente, destinatario, assunto, html;
    QString texto;  // the HTML's text, for mail programs that show no HTML
    QString anexo;  // path of the attached file, empty for none
    QList<Imagem> imagens;

    // The message with CRLF line ends. Every file is opened here: one that cannot be read, or is larger than
    // kMaiorArquivo, throws std::runtime_error naming it.
    std::unique_ptr<FluxoMime> montar(const QDateTime& data = QDateTime::currentDateTime()) const;
};
