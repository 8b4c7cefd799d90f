#pragma once
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

class RecordSet;

// A branch-code field: digits only; on leaving it turns green for a branch the user may use, or red (focus kept,
// "Filial inválida.") for another one. The screen gives it the user's branches when shown.
class TKSFilialEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TKSFilialEdit(QWidget* parent = nullptr);

    QStringList Filial_Autorizada() const { return m_autorizadas; }
    void SetFilial_Autorizada(const QStringList& filiais) { m_autorizadas = filiais; }

    int Value() const;
    void SetValue(int valor);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QStringList m_autorizadas;
};

// The same on a field of a record set: shows the current row's value and writes what was typed back to it.
class TKSDBFilialEdit : public TKSFilialEdit
{
    Q_OBJECT
public:
    explicit TKSDBFilialEdit(QWidget* parent = nullptr);

    void SetCampo(RecordSet* dados, const QString& campo);

private:
    void mostrarValor();
    void gravarValor();

    QPointer<RecordSet> m_dados;
    QString m_campo;
};
