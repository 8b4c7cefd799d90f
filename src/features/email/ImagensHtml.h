#pragma once
#include "platform/mail/MensagemMime.h"

// The HTML of a message with its pictures turned into inline parts: each src="..." value in turn gets the next
// six-digit identifier ("000001" upward) and its first occurrence in the HTML becomes "cid:" + identifier.
struct HtmlComImagens
{
    QString html;
    QList<MensagemMime::Imagem> imagens;
};
HtmlComImagens substituirImagens(const QString& html);
