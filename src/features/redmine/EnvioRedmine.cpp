/*
 * Runs the sending shared by the task and ticket screens: validacao, descricaoEnviada and extras
 * supply what differs. enviar then validates, adds the picture, uploads, creates the item and
 * calls aposCriar, in that order.
 */
#include "features/redmine/EnvioRedmine.h"

#include "platform/ui/MessageBoxes.h"

#include <QFileInfo>

EnvioRedmine::EnvioRedmine(const ClienteRedmine& cliente, const OrigemTela& origem, const QString& caminhoImagem)
    : m_cliente(cliente), m_origem(origem), m_caminhoImagem(caminhoImagem)
{
}

void EnvioRedmine::removerArquivo(int indice)
{
    // An index outside the list, such as -1 for no selection, is ignored without asking.
    if (indice < 0 || indice >= anexos.anexos().size())
        return;
    if (MessageBoxes::current().confirmacao(QStringLiteral("Confirma a Exclusão do Arquivo selecionado?"),
                                            MessageBoxes::PadraoNao))
        anexos.remover(indice);
}

bool EnvioRedmine::podeAdicionarImagem() const
{
    if (!anexos.vazia())
        return true;
    MessageBoxes::current().alerta(QStringLiteral("Não existe arquivos em Anexo."));
    return false;
}

void EnvioRedmine::adicionarImagemNaDescricao(int indice)
{
    if (indice >= 0 && indice < anexos.anexos().size())
        issue.descricao += referenciaImagem(anexos.anexos()[indice].nome);
}

void EnvioRedmine::esvaziar()
{
    issue = IssueRedmine();
    anexos.limpar();
    m_criada = IssueCriada();
}

bool EnvioRedmine::enviar()
{
    const QString falha = validacao();
    if (!falha.isEmpty()) {
        MessageBoxes::current().alerta(falha);
        return false;
    }
    // The picture goes only when imagemSegue allows it and the file saved for the screen still
    // exists.
    const bool comImagem = imagemSegue() && QFileInfo::exists(m_caminhoImagem);
    if (comImagem)
        anexos.adicionar(m_caminhoImagem, NomeImagemTela);
    for (AnexoRedmine& a : anexos.anexos())
        if (a.token.isEmpty())
            a.token = m_cliente.enviarArquivo(a.caminho, a.nome);

    // A copy is sent, so the screen's own description stays as the user wrote it.
    IssueRedmine enviada = issue;
    enviada.descricao = descricaoEnviada(comImagem);
    m_criada = m_cliente.criarIssue(jsonIssue(enviada, anexos.anexos(), extras()));
    MessageBoxes::current().informacao(
        QStringLiteral("%1 #%2 criado com Sucesso.").arg(m_criada.tipo, QString::number(m_criada.id)));
    // aposCriar runs while preparada is still true; the controls are turned off only after it.
    aposCriar();
    preparada = false;
    return true;
}
