#include "EnvioSmtp.h"

#include "features/email/ImagensHtml.h"

#include <stdexcept>

void enviarEmailsSmtp(const ConfiguracaoEnvio& configuracao, const QStringList& destinatarios, const Email& email,
                      const std::function<void(const QString&)>& log)
{
    SessaoSmtp sessao(configuracao.smtp);
    sessao.conectar();
    for (const QString& destinatario : destinatarios) {
        const HtmlComImagens corpo = substituirImagens(email.html);
        log(QStringLiteral("   Enviando email para ") + destinatario);
        try {
            MensagemMime mensagem;
            mensagem.remetente = configuracao.remetente;
            mensagem.nomeRemetente = configuracao.nomeRemetente;
            mensagem.destinatario = destinatario;
            mensagem.assunto = email.assunto;
            mensagem.html = corpo.html;
            mensagem.imagens = corpo.imagens;
            mensagem.anexo = QString(email.anexo).remove(QLatin1Char('"'));
            sessao.enviar(configuracao.remetente, destinatario, mensagem.montar());
            log(QStringLiteral("   Email enviado com sucesso para ") + destinatario);
        } catch (const std::exception& e) {
            log(QStringLiteral("   Falha no envio para ") + destinatario);
            log(QStringLiteral("   ERRO: ") + QString::fromUtf8(e.what()));
        }
    }
}
