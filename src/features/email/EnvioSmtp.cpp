/*
 * Sends the e-mail over one SessaoSmtp. The session connects first, then the sender is checked and
 * the plain-text version is built once. Each recipient is then checked, given a MensagemMime built
 * from the settings and from the HTML with its pictures as inline parts, and sent. Errors for a
 * single recipient are caught and logged, so the loop goes on. A failure in conectar or a bad
 * sender leaves the function as an exception.
 */
#include "EnvioSmtp.h"

#include "features/email/EnderecoEmail.h"
#include "features/email/ImagensHtml.h"
#include "platform/mail/MensagemMime.h"
#include "platform/runtime/Encerramento.h"

#include <QTextDocumentFragment>

#include <stdexcept>

namespace {

// Why the server cannot take this address, or an empty text.
QString problemaEnvio(const QString& endereco, const SessaoSmtp& sessao)
{
    const QString problema = problemaEnderecoEmail(endereco);
    if (!problema.isEmpty())
        return recusaEnderecoEmail(endereco, problema);
    // The form check comes first, so a broken address gets that reason even when it also has
    // characters outside ASCII.
    if (precisaSmtpUtf8(endereco) && !sessao.aceitaUtf8())
        return recusaEnderecoEmail(endereco,
                                   QStringLiteral("tem acentos e o servidor de e-mail não aceita SMTPUTF8"));
    return {};
}

// An attachment path typed or pasted in quotes: the quotes around it are not part of the name.
QString caminhoAnexo(const QString& anexo)
{
    const QString caminho = anexo.trimmed();
    // The size test keeps a lone '"' as it is; "\"C:\\rel.pdf\"" becomes C:\rel.pdf.
    if (caminho.size() >= 2 && caminho.startsWith(QLatin1Char('"')) && caminho.endsWith(QLatin1Char('"')))
        return caminho.mid(1, caminho.size() - 2);
    return caminho;
}

} // namespace

void enviarEmailsSmtp(const ConfiguracaoEnvio& configuracao, const QStringList& destinatarios, const Email& email,
                      const std::function<void(const QString&)>& log)
{
    QString atual;
    // A copy, because the settings are const and cannot take the waiting callback; the callback
    // reads atual by reference, so its line names the recipient being sent at that moment.
    ConfigSmtp smtp = configuracao.smtp;
    smtp.aoAguardar = [&](int segundos) {
        log(QStringLiteral("   Aguardando a confirmação do servidor para %1 (%2 s)...")
                .arg(atual, QString::number(segundos)));
    };
    SessaoSmtp sessao(smtp);
    sessao.conectar();
    // Checked after conectar, because aceitaUtf8 is asked of the connected session.
    const QString problemaRemetente = problemaEnvio(configuracao.remetente, sessao);
    if (!problemaRemetente.isEmpty())
        throw std::runtime_error(
            (QStringLiteral("Remetente (parâmetro EMAIL_REMETENTE do grupo SMTP): ") + problemaRemetente).toStdString());
    // The HTML's text, for mail programs that show no HTML; its pictures leave no mark in it.
    const QString texto =
        QTextDocumentFragment::fromHtml(email.html).toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed();
    for (const QString& destinatario : destinatarios) {
        // Tested only between recipients; returning here leaves the rest unsent and without a line
        // of their own in the log.
        if (encerramentoSolicitado()) {
            log(QStringLiteral("   Envio interrompido: o programa está sendo encerrado."));
            return;
        }
        // Rebuilt from the same HTML for each recipient, so every message numbers its pictures
        // "000001" upward in the same way.
        const HtmlComImagens corpo = substituirImagens(email.html);
        atual = enderecoVisivel(destinatario);
        log(QStringLiteral("   Enviando email para ") + atual);
        try {
            const QString problema = problemaEnvio(destinatario, sessao);
            if (!problema.isEmpty())
                throw std::invalid_argument(problema.toStdString());
            MensagemMime mensagem;
            mensagem.remetente = configuracao.remetente;
            mensagem.nomeRemetente = configuracao.nomeRemetente;
            mensagem.destinatario = destinatario;
            mensagem.assunto = email.assunto;
            mensagem.html = corpo.html;
            mensagem.texto = texto;
            mensagem.imagens = corpo.imagens;
            mensagem.anexo = caminhoAnexo(email.anexo);
            sessao.enviar(configuracao.remetente, destinatario, *mensagem.montar());
            log(QStringLiteral("   Email enviado com sucesso para ") + atual);
        } catch (const ENaoConfirmado& e) {
            // The server has the whole message and may deliver it: sending it again could make two.
            log(QStringLiteral("   Envio não confirmado para ") + atual);
            // This outcome is only logged: the loop moves on and the message is not sent again to
            // this recipient.
            log(QStringLiteral("   AVISO: %1 O servidor recebeu a mensagem inteira e pode tê-la entregue; "
                               "confira com o destinatário antes de enviar de novo.")
                    .arg(QString::fromUtf8(e.what())));
        } catch (const std::exception& e) {
            log(QStringLiteral("   Falha no envio para ") + atual);
            log(QStringLiteral("   ERRO: ") + QString::fromUtf8(e.what()));
        }
    }
}
