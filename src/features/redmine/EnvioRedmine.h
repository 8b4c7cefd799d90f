#pragma once
#include "features/redmine/AnexosRedmine.h"
#include "features/redmine/ClienteRedmine.h"
#include "features/redmine/IssueRedmine.h"

#include <QString>

// What the two creation screens (task and ticket) share: the item being written, its attachments, the screen
// picture and the sending. One item per opening: after a creation `preparada` is false and the screen disables
// sending, attachments and picture.
class EnvioRedmine
{
public:
    EnvioRedmine(const ClienteRedmine& cliente, const OrigemTela& origem, const QString& caminhoImagem);
    virtual ~EnvioRedmine() = default;

    IssueRedmine issue;
    AnexosRedmine anexos;
    bool enviarImagem = true;   // the picture check box
    bool preparada = false;     // sending, attachment and picture controls enabled

    const ClienteRedmine& cliente() const { return m_cliente; }
    const OrigemTela& origem() const { return m_origem; }
    // The path shown in the screen's path field.
    QString caminhoTela() const { return caminhoTelaSemAtalho(m_origem.caminho); }

    // "Adicionar Arquivo": false when the path is already listed.
    bool adicionarArquivo(const QString& caminho) { return anexos.adicionar(caminho); }
    // "Remover Arquivo", after the confirmation (default answer No).
    void removerArquivo(int indice);
    // "Adicionar Imagem na Descrição": false (and the message) when nothing is attached.
    bool podeAdicionarImagem() const;
    // "Selecionar Imagem": the attachment's reference appended to the description.
    void adicionarImagemNaDescricao(int indice);

    // "Enviar Tarefa Redmine": validates, uploads what has no token yet, creates the item and tells its number.
    // False when a validation stopped it. Refusals and failed exchanges throw; tokens already obtained are kept.
    bool enviar();
    const IssueCriada& criada() const { return m_criada; }

protected:
    // The first validation failure, or empty.
    virtual QString validacao() const = 0;
    virtual bool imagemSegue() const { return enviarImagem; }
    virtual QString descricaoEnviada(bool comImagem) const = 0;
    virtual ExtrasIssue extras() const = 0;
    void esvaziar();
    void definirChave(const QString& chave) { m_cliente.definirChave(chave); }
    // Called after a creation was told, before the controls are disabled.
    virtual void aposCriar() {}

private:
    ClienteRedmine m_cliente;
    OrigemTela m_origem;
    QString m_caminhoImagem;
    IssueCriada m_criada;
};
