#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One e-mail as the mail server receives it: headers and a multipart/mixed body whose parts keep the order the
// mail clients of our customers expect (attached file, inline pictures, an empty plain-text part, the HTML).
struct MensagemMime
{
    struct Imagem
    {
        QString contentId; // six digits, without the angle brackets
        QString caminho;
    };

    QString remetente, nomeRemetente, destinatario, assunto, html;
    QString anexo; // path of the attached file, empty for none
    QList<Imagem> imagens;

    // The message text with CRLF line ends. A file that cannot be read throws std::runtime_error naming it.
    QByteArray montar(const QDateTime& data = QDateTime::currentDateTime()) const;
};
