#pragma once
#include <QWidget>

class EnvioRedmine;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The attachment grid of the creation screens (path, name) with "Adicionar Arquivo", "Remover Arquivo" and
// "Adicionar Imagem na Descrição", which appends to `descricao`.
class PainelAnexos : public QWidget
{
    Q_OBJECT
public:
    PainelAnexos(EnvioRedmine& envio, QPlainTextEdit* descricao, QWidget* parent = nullptr);

    void mostrar();
    void habilitar(bool habilitado);

private:
    void adicionarArquivo();
    void removerArquivo();
    void adicionarImagem();

    EnvioRedmine& m_envio;
    QPlainTextEdit* m_descricao;
    QTableWidget* m_grade;
    QPushButton *m_adicionar, *m_remover, *m_imagem;
};
