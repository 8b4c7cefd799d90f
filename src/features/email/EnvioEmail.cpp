/*
 * Runs the e-mail window's operations on the recipient list, the message and TSistema's data and
 * parameters. Recipients arrive through adicionarTodos, or through a search whose rows
 * opcoesPesquisa lists, and go into destinatarios. From there a sending either passes validar and
 * goes over SMTP with the settings from configuracaoSmtp, or is handed to the desktop's mail
 * program, one row per recipient, by enviarAreaDeTrabalho. The SMTP parameters are read anew
 * through parametroSmtp on every call, so a stored change is seen by the next call.
 */
#include "EnvioEmail.h"

#include "features/email/TOleOutLook.h"
#include "features/email/ValidacaoEnvio.h"
#include "platform/ui/EmSegundoPlano.h"
#include "platform/ui/MessageBoxes.h"
#include "startup/Sistema.h"

#include <stdexcept>

const QList<FonteDestinatarios>& fontesDestinatarios()
{
    // Built on the first call and then kept; each entry's sqlTodos names its column EMAIL, which
    // adicionarTodos reads by that name.
    static const QList<FonteDestinatarios> fontes{
        {QStringLiteral("Cliente"),
         QStringLiteral("select EMAIL_CL EMAIL from CLIENTE where (EMAIL_CL is not null) or (EMAIL_CL <> '')"),
         QStringLiteral("Procura por Clientes"),
         QStringLiteral("select COD_CL, NOME_CL, EMAIL_CL from CLIENTE order by NOME_CL"), QStringLiteral("NOME_CL"),
         QStringLiteral("EMAIL_CL")},
        {QStringLiteral("Fornecedor"),
         QStringLiteral("select E_MAIL EMAIL from FORNECEDOR where (E_MAIL is not null) or (E_MAIL <> '')"),
         QStringLiteral("Procura por Fornecedor"), QStringLiteral("SELECT Codigo, NOME, E_MAIL\nFROM Fornecedor"),
         QStringLiteral("NOME"), QStringLiteral("E_MAIL")},
        {QStringLiteral("Representante"),
         QStringLiteral("select EMAIL_RE EMAIL from REPRESENTANTE where (EMAIL_RE is not null) or (EMAIL_RE <> '')"),
         QStringLiteral("Pesquisa por Representante"),
         QStringLiteral("SELECT distinct nome_RE, FANTASIA_RE, EMAIL_RE, cod_RE\nFROM Representante\norder by NOME_RE"),
         QStringLiteral("NOME_RE"), QStringLiteral("EMAIL_RE")},
    };
    return fontes;
}

EnvioEmail::EnvioEmail(TSistema& sistema) : m_sistema(sistema) {}

QStringList EnvioEmail::adicionarTodos(const FonteDestinatarios& fonte)
{
    RecordSet enderecos;
    m_sistema.CarregarDados(enderecos, fonte.sqlTodos);
    QStringList recusas;
    // adicionar skips an empty or repeated address without a word; only an unusable one throws,
    // which is kept as one refusal text, and the loop goes on with the next row.
    for (enderecos.first(); !enderecos.eof(); enderecos.next()) {
        try {
            destinatarios.adicionar(enderecos.asString(QStringLiteral("EMAIL")), fonte.tipo);
        } catch (const std::invalid_argument& e) {
            recusas << QString::fromStdString(e.what());
        }
    }
    return recusas;
}

QList<QPair<QString, QString>> EnvioEmail::opcoesPesquisa(const FonteDestinatarios& fonte)
{
    RecordSet linhas;
    m_sistema.CarregarDados(linhas, fonte.sqlPesquisa);
    QList<QPair<QString, QString>> opcoes;
    for (linhas.first(); !linhas.eof(); linhas.next())
        opcoes.append({QStringLiteral("%1 - %2").arg(linhas.asString(fonte.campoNome), linhas.asString(fonte.campoEmail)),
                       linhas.asString(fonte.campoEmail)});
    return opcoes;
}

QString EnvioEmail::senhaGuardada()
{
    return m_sistema.LerParametro(QStringLiteral("SMTP"), QStringLiteral("SENHA"));
}

std::function<QString(const QString&)> EnvioEmail::parametroSmtp()
{
    // The lambda holds this, so the returned function must not be called after the EnvioEmail is
    // gone.
    return [this](const QString& nome) { return m_sistema.LerParametro(QStringLiteral("SMTP"), nome); };
}

bool EnvioEmail::pedeSenha(bool smtp)
{
    // When smtp is false the short-circuit means no parameter and no Parametros.ini are read.
    return smtp && pedeSenhaSmtp(parametroSmtp());
}

bool EnvioEmail::validar(bool smtp, const QString& senha)
{
    // An empty text from validarEnvio means every check passed; otherwise that text is the warning
    // shown.
    const QString falha = validarEnvio(pedeSenha(smtp), senha, destinatarios.quantidade(), email.assunto);
    if (!falha.isEmpty())
        MessageBoxes::current().alerta(falha);
    return falha.isEmpty();
}

ConfiguracaoEnvio EnvioEmail::configuracaoSmtp(const QString& senha)
{
    return lerConfiguracaoSmtp(parametroSmtp(), senha);
}

void EnvioEmail::enviarAreaDeTrabalho()
{
    RecordSet linhas;
    // Field order matters: appendRecord below fills values by position, so destino, assunto and
    // anexo go into the three strings and html into MENSAGEM.
    for (const char* campo : {"DESTINO", "ASSUNTO", "ANEXO"})
        linhas.addField({QString::fromLatin1(campo), FieldType::String, 255});
    linhas.addField({QStringLiteral("MENSAGEM"), FieldType::Memo});
    linhas.createDataSet();
    for (const QString& destino : destinatarios.enderecos())
        linhas.appendRecord({destino, email.assunto, email.anexo, email.html});
    TOleOutLook entrega;
    // Each hand-off may wait for the mail program: the window keeps painting meanwhile.
    executarEmSegundoPlano([&] {
        entrega.enviar(linhas, QStringLiteral("DESTINO"), QStringLiteral("ASSUNTO"), QStringLiteral("MENSAGEM"),
                       QStringLiteral("ANEXO"));
    });
    // falhas holds one text per row not taken, so with 5 rows and 2 failures the information reads
    // "3 E-mails enviados.".
    const qsizetype entregues = linhas.recordCount() - entrega.falhas.size();
    MessageBoxes::current().informacao(QString::number(entregues) + QStringLiteral(" E-mails enviados."));
    // Only the first 10 failures are listed, while the count covers all of them.
    if (!entrega.falhas.isEmpty())
        MessageBoxes::current().alerta(
            QStringLiteral("Não foi possível entregar %1 e-mail(s) ao programa de e-mail:\n%2")
                .arg(QString::number(entrega.falhas.size()), entrega.falhas.mid(0, 10).join(QLatin1Char('\n'))));
}
