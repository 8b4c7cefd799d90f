#pragma once
#include "features/email/EnvioEmail.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTextEdit;
class RecordSetModel;
class TKSPanelForm;

// "Enviar Email": composes one HTML message with an optional attachment and sends one copy to each recipient,
// directly through SMTP or through the desktop's mail program. Other screens set the subject, the message and the
// attachment before showing it modally.
class TfrmEnviarEmailPadrao : public QDialog
{
    Q_OBJECT
public:
    TfrmEnviarEmailPadrao(TSistema& sistema, QWidget* parent = nullptr);
    ~TfrmEnviarEmailPadrao() override;

    void definirAssunto(const QString& assunto);
    void definirMensagem(const QString& html);
    void definirAnexo(const QString& caminho);

    EnvioEmail& envio() { return m_envio; }

    // The buttons of the recipients' tab and of the sending panel.
    void adicionarDe(const FonteDestinatarios& fonte);
    void btnManualClick();
    // Adds a typed address; one that cannot be used is refused with a warning naming it.
    void adicionarManual(const QString& endereco);
    void btnRemoverClick();
    void btnEnviarEmailClick();   // opens the "Envio de Email" panel
    void btnEnviarEmailsClick();  // sends with the panel's choices

    // The sending panel's controls (a test fills them without showing the modal panel).
    QRadioButton* rbSmtp() const { return m_rbSmtp; }
    QRadioButton* rbAreaDeTrabalho() const { return m_rbAreaDeTrabalho; }
    QLineEdit* edtSenha() const { return m_edtSenha; }
    QPlainTextEdit* mmLog() const { return m_mmLog; }
    QPushButton* btnEnviarEmails() const { return m_btnEnviarEmails; }

private:
    QWidget* montarAbaDestinatarios();
    QWidget* montarAbaEmail();
    void montarPainelEnvio();
    // The password field is enabled only when the chosen form of sending needs it typed.
    void atualizarSenha();
    // Asks for one row of the kind's search and adds its address.
    void escolherUm(const FonteDestinatarios& fonte);
    void adicionarUm(const QString& endereco, const QString& tipo);
    void avisarRecusas(const QStringList& recusas);

    EnvioEmail m_envio;
    RecordSetModel* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QCheckBox* m_chkTodos = nullptr;
    QLineEdit* m_edtAssunto = nullptr;
    QTextEdit* m_editor = nullptr;
    QLineEdit* m_edtAnexo = nullptr;
    TKSPanelForm* m_pfEnvio = nullptr;
    QRadioButton* m_rbSmtp = nullptr;
    QRadioButton* m_rbAreaDeTrabalho = nullptr;
    QLineEdit* m_edtSenha = nullptr;
    QPlainTextEdit* m_mmLog = nullptr;
    QPushButton* m_btnEnviarEmails = nullptr;
};
