#pragma once
#include "framework/VigiaLeitorCodBarras.h"

#include <QLineEdit>
#include <QTimer>

// An edit with alignment, a digits-only mode and a barcode-reader mode. In the reader mode nothing can be pasted,
// Ctrl and F10 do nothing, the right button only says "Opção inválida!", text typed by hand (slower than a reader)
// is erased, and Enter hands the whole code to the screen (CodigoLido) and empties the field.
class TKSEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TKSEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment alinhamento) { setAlignment(alinhamento); }

    bool LeitorCodBarras() const { return m_leitor; }
    void SetLeitorCodBarras(bool leitor);
    bool PermitirSomenteNumeros() const { return m_somenteNumeros; }
    void SetPermitirSomenteNumeros(bool somenteNumeros) { m_somenteNumeros = somenteNumeros; }

signals:
    // Reader mode: Enter with the code read, before the field is emptied.
    void CodigoLido(const QString& codigo);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void tique();

    bool m_leitor = false;
    bool m_somenteNumeros = false;
    VigiaLeitorCodBarras m_vigia;
    QTimer m_ticker;
};
