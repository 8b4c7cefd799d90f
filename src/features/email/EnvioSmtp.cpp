#include "EnvioSmtp.h"

#include "features/email/EnderecoEmail.h"
#include "features/email/ImagensHtml.h"

#include <stdexcept>

namespace {

// Why the server cannot take this address, or an empty text.
QString problemaEnvio(const QString& endereco, const SessaoSmtp& sessao)
{
    const QString problema = problemaEnderecoEmail(endereco);
    if (!problema.isEmpty())
        return recusaEnderecoEmail(endereco, problema);
    if (precisaSmtpUtf8(endereco) && !sessao.aceitaUtf8())
        return recusaEnderecoEmail(endereco,
                                   QStringLiteral("tem acentos e o servidor de e-mail não aceita SMTPUTF8"));
    return {};
}

// An attachment path typed or pasted in quotes: the quotes around it are not part of the name.
QString caminhoAnexo(const QString& anexo)
{
    const QString caminho = anexo.trimmed();
    if (caminho.size() >= 2 && caminho.startsWith(QLatin1Char('"')) && caminho.endsWith(QLatin1Char('"')))
        return caminho.mid(1, caminho.size() - 2);
    return caminho;
}

} // namespace

void enviarEmailsSmtp(const ConfiguracaoEnvio& configuracao, const QStringList& destinatarios, const Email& email,
                      const std::function<void(const QString&)>& log)
{
    SessaoSmtp sessao(configuracao.smtp);
    sessao.conectar();
    const QString problemaRemetente = problemaEnvio(configuracao.remetente, sessao);
    if (!problemaRemetente.isEmpty())
        throw std::runtime_error(
            (QStringLiteral("Remetente (parâmetro EMAIL_REMETENTE do grupo SMTP): ") + problemaRemetente).toStdString());
    for (const QString& destinatario : destinatarios) {
        const HtmlComImagens corpo = substituirImagens(email.html);
        const QString visivel = enderecoVisivel(destinatario);
        log(QStringLiteral("   Enviando email para ") + visivel);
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
            mensagem.imagens = corpo.imagens;
            mensagem.anexo = caminhoAnexo(email.anexo);
            sessao.enviar(configuracao.remetente, destinatario, mensagem.montar());
            log(QStringLiteral("   Email enviado com sucesso para ") + visivel);
        } catch (const std::exception& e) {
            log(QStringLiteral("   Falha no envio para ") + visivel);
            log(QStringLiteral("   ERRO: ") + QString::fromUtf8(e.what()));
        }
    }
}
