#pragma once
#include "features/redmine/PesquisaTicket.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;

// "Consultar Ticket": the company's and user's tickets. The logic is PesquisaTicket.
class TfrmPesqRedmine : public QDialog
{
    Q_OBJECT
public:
    TfrmPesqRedmine(const ConfiguracaoRedmine& configuracao, const QString& codEmpresa, const QString& usuario,
                    QWidget* parent = nullptr);

    PesquisaTicket& pesquisa() { return m_pesquisa; }

    void pesquisar();
    // "Abrir Dados Ticket" (also a double click): the pop-up "Dados Ticket", modal.
    void abrirDados();

private:
    FiltroTickets filtro() const;
    void mostrarTickets();
    void adicionarNota(QWidget* pai);
    void anexos(QWidget* pai);

    PesquisaTicket m_pesquisa;
    QLineEdit *m_numero, *m_texto;
    QButtonGroup* m_onde;
    QDateEdit *m_inicial, *m_final;
    QComboBox* m_situacao;
    QTableWidget* m_grade;
};
