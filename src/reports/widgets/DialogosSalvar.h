#pragma once
#include "reports/InteracaoRelatorios.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

// "Salvar o Relatório": save over the report, make a new one, or cancel; it closes only through "OK".
class TfrmSalvarRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSalvarRelatorio(QWidget* parent = nullptr);
    OpcaoSalvar opcao() const;

protected:
    void reject() override {}

private:
    QRadioButton *m_salvar, *m_novo, *m_cancelar;
};

// "Descrição do relatório": "Gravar" closes only when `aceitar` takes the text.
class TfrmDescricaoRelatorio : public QDialog {
    Q_OBJECT
public:
    TfrmDescricaoRelatorio(const QString& atual, std::function<bool(const QString&)> aceitar, QWidget* parent = nullptr);
    QString descricao() const;

private:
    void gravar();

    QLineEdit* m_edtDescricao;
    std::function<bool(const QString&)> m_aceitar;
};
