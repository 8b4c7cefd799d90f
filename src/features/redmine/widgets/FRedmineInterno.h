#pragma once
#include "features/redmine/TarefaRedmineInterno.h"
#include "features/redmine/widgets/JanelaEnvioRedmine.h"

#include <memory>

class QComboBox;
class QLineEdit;

// "Enviar Tarefa Redmine": the support employee's task form. The logic is TarefaRedmineInterno; this window only
// shows its lists and state and hands it what is typed.
class TfrmRedmineInterno : public JanelaEnvioRedmine
{
    Q_OBJECT
public:
    // `chamadora` is the calling screen: its window is pictured and its name and path go into the description.
    TfrmRedmineInterno(const ConfiguracaoRedmine& configuracao, const AmbienteBanco& banco, QWidget* chamadora,
                       const QString& caminhoTela, QWidget* parent = nullptr);

    TarefaRedmineInterno& tarefa() { return *m_tarefa; }

    // The opening steps (lists, or the login pop-up when there is no key); errors go to the default error box.
    void abrir() override;
    // "Alterar Usuário": the "Login Redmine" pop-up, modal.
    void alterarUsuario();

protected:
    void aposCriar() override;

private:
    void mostrarTarefa();
    void lerEscolhas();

    std::unique_ptr<TarefaRedmineInterno> m_tarefa;
    QComboBox *m_projeto, *m_tipo, *m_situacao, *m_prioridade, *m_atribuido;
    QLineEdit *m_usuario, *m_ticket;
};
