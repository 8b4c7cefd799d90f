/*
 * Registers a ticket on the tracker for the logged-in user. The requester is read from USUARIOS
 * and looked up on the tracker by e-mail; a missing name or e-mail makes mostrar ask for them.
 * gravarSolicitante asks for a code by e-mail whenever the address is new or changed, and
 * validarEmail then confirms it. Once valid, gravarValidado writes the data back, registers the
 * user on the tracker when needed, and reloads through mostrar, which prepares a fresh ticket.
 * validacao, descricaoEnviada and extras then supply the text and fields sent with it.
 */
#include "features/redmine/CadastroTicket.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageBoxes.h"

const QString CadastroTicket::ChaveSistema = QStringLiteral("7b3a9e0f51c2d84a6f0e29b7c5d13a8e4f6b2c90");

namespace {

constexpr int ProjetoTickets = 124;
constexpr int TipoTicket = 40;

} // namespace

CadastroTicket::CadastroTicket(const ConfiguracaoRedmine& configuracao, Connection* acesso, const QString& codEmpresa,
                               const QString& usuario, const OrigemTela& origem, const VersaoSistema& versao,
                               const QString& caminhoImagem)
    : EnvioRedmine(ClienteRedmine(configuracao, ChaveSistema), origem, caminhoImagem),
      m_configuracao(configuracao), m_acesso(acesso), m_codEmpresa(codEmpresa), m_usuario(usuario),
      m_versao(versao), m_servicos(configuracao)
{
}

void CadastroTicket::lerSolicitante()
{
    Query q(m_acesso);
    q.setSql(QStringLiteral("SELECT * FROM USUARIOS WHERE NOME_US = :NOME"));
    q.setParam(QStringLiteral("NOME"), m_usuario);
    q.open();
    // Reset first, so a user not found leaves every field empty and not stale from an earlier
    // read.
    solicitante = Solicitante();
    if (!q.isEmpty()) {
        solicitante.nomeCompleto = q.value(QStringLiteral("NOME_COMPLETO_US")).toString().trimmed();
        solicitante.email = q.value(QStringLiteral("EMAIL_US")).toString().trimmed();
    }
    // An address already stored for the user counts as validated.
    solicitante.emailValidado = !solicitante.email.isEmpty();
    if (!solicitante.email.isEmpty())
        solicitante.usuarioRedmine = m_servicos.usuarioPorEmail(solicitante.email);
}

bool CadastroTicket::mostrar()
{
    lerSolicitante();
    const bool completo = !solicitante.nomeCompleto.isEmpty() && !solicitante.email.isEmpty();
    if (completo)
        prepararNovoTicket();
    // True means the requester is incomplete and must be asked for; only a complete one gets a new
    // ticket prepared.
    return !completo;
}

QString CadastroTicket::nomePopup() const
{
    // The first word of the full name; sobrenomePopup takes all the words after it, e.g. "Ana
    // Maria Souza" gives "Ana" and "Maria Souza".
    return solicitante.nomeCompleto.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

QString CadastroTicket::sobrenomePopup() const
{
    return solicitante.nomeCompleto.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty);
}

CadastroTicket::Passo CadastroTicket::gravarSolicitante(const QString& nome, const QString& sobrenome,
                                                        const QString& email)
{
    const struct { QString valor; const char* falta; } campos[] = {
        {nome, "Informe o Nome do Solicitante."},
        {sobrenome, "Informe o Sobrenome do Solicitante."},
        {email, "Informe o Email do Solicitante."},
    };
    // The fields are checked in order and only the first blank one is warned about.
    for (const auto& c : campos)
        if (c.valor.trimmed().isEmpty()) {
            MessageBoxes::current().alerta(QString::fromUtf8(c.falta));
            return Passo::Ficar;
        }
    m_nome = nome.trimmed();
    m_sobrenome = sobrenome.trimmed();
    m_email = email.trimmed();
    // A code is asked for unless the address is the one already validated; e.g. changing only the
    // name saves at once and closes.
    if (!(solicitante.emailValidado && m_email == solicitante.email)) {
        const RespostaEmail resposta = m_servicos.solicitarCodigo(m_email, m_nome + QLatin1Char(' ') + m_sobrenome);
        if (!resposta.sucesso) {
            MessageBoxes::current().erro(resposta.mensagem);
            return Passo::Ficar;
        }
        return Passo::ValidarEmail;
    }
    gravarValidado();
    return Passo::Fechar;
}

bool CadastroTicket::validarEmail(const QString& codigo)
{
    const RespostaEmail resposta = m_servicos.validarCodigo(m_email, codigo.trimmed());
    if (!resposta.sucesso) {
        MessageBoxes::current().erro(resposta.mensagem);
        return false;
    }
    gravarValidado();
    return true;
}

void CadastroTicket::gravarValidado()
{
    const QString nomeCompleto = m_nome + QLatin1Char(' ') + m_sobrenome;
    // The database is written only when name or e-mail changed, and the tracker user is created
    // only when none exists for that e-mail.
    if (nomeCompleto != solicitante.nomeCompleto || m_email != solicitante.email) {
        Query u(m_acesso);
        u.setSql(QStringLiteral("UPDATE USUARIOS SET NOME_COMPLETO_US = :NOME_COMPLETO, EMAIL_US = :EMAIL "
                                "WHERE NOME_US = :NOME"));
        u.setParam(QStringLiteral("NOME_COMPLETO"), nomeCompleto);
        u.setParam(QStringLiteral("EMAIL"), m_email);
        u.setParam(QStringLiteral("NOME"), m_usuario);
        u.execSql();
        if (m_servicos.usuarioPorEmail(m_email) == 0)
            m_servicos.cadastrarUsuario(m_nome, m_sobrenome, m_email);
    }
    // Rereads the requester, so solicitante holds the saved data and a new ticket is prepared.
    mostrar();
}

void CadastroTicket::prepararNovoTicket()
{
    // Clears the previous ticket before setting the fixed project, type, status and priority.
    esvaziar();
    issue.projeto = ProjetoTickets;
    issue.tipo = TipoTicket;
    issue.situacao = SituacaoNova;
    issue.prioridade = PrioridadeNormal;
    preparada = true;
}

QString CadastroTicket::validacao() const
{
    // Same order as the form: requester first, then the ticket's title and description, blanks
    // counting as empty.
    if (solicitante.nomeCompleto.isEmpty())
        return QStringLiteral("Informe o Nome do Solicitante");
    if (solicitante.email.isEmpty())
        return QStringLiteral("Informe o Email do Solicitante");
    if (issue.titulo.trimmed().isEmpty())
        return QStringLiteral("Informe o Título da Tarefa");
    if (issue.descricao.trimmed().isEmpty())
        return QStringLiteral("Informe a Descrição da Tarefa");
    return {};
}

QString CadastroTicket::descricaoEnviada(bool comImagem) const
{
    return descricaoTicket(solicitante.nomeCompleto, origem(), m_versao, issue.descricao, comImagem);
}

ExtrasIssue CadastroTicket::extras() const
{
    // The Redmine user found for the e-mail, then numbered extra fields carrying the company code,
    // the user name, the e-mail and a fixed text.
    return {solicitante.usuarioRedmine,
            {{4, m_codEmpresa}, {5, m_usuario}, {6, solicitante.email}, {7, QStringLiteral("VEK")}}};
}
