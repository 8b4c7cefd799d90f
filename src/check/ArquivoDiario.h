#pragma once
#include "check/GravacaoDiario.h"

#include <QByteArray>
#include <QString>

// One journal file being appended to, in one folder: opened at its first entry (the folder made when missing),
// each entry forced to the disk within a time limit, and never glued to an entry a crash cut before.
class ArquivoDiario
{
public:
    ArquivoDiario() = default;
    ~ArquivoDiario();
    ArquivoDiario(const ArquivoDiario&) = delete;
    ArquivoDiario& operator=(const ArquivoDiario&) = delete;

    // How an entry ended: `erro` empty when done, otherwise why not, with every entry the file did not take, in
    // order (`naoGravadas`: an entry handed over before without a wait may have failed with this one).
    struct Resultado
    {
        QString erro;
        QByteArray naoGravadas;
    };

    // Appends one whole entry to `caminho` (opened, and the file open before closed, when it is another); a
    // failure closes the file, so the next entry opens it again.
    Resultado gravar(const QString& caminho, const QByteArray& entrada,
                     GravacaoDiario::Descarga descarga = GravacaoDiario::Descarga::Agora);
    // The last entry went past its time and is still on its way: it may reach the file yet.
    bool presa() const { return m_gravacao.presa(); }

private:
    QString abrir(const QString& caminho);
    void fechar();

    QString m_caminho;
    int m_fd = -1;
    GravacaoDiario m_gravacao;
    bool m_pastaPorSincronizar = false;   // a file was created and its folder not synced since
    bool m_quebraPendente = false;        // the file ends inside a line
    QByteArray m_ultimaEntregue;          // the last entry handed over: a later failure may carry it along
};
