/*
 * Sends a label to wherever the configured port name resolves: files are created when missing,
 * devices are only opened, and queues get a raw job. Text is converted to Windows-1252 first.
 */
#include "platform/labelport/LabelPort.h"

#include "platform/labelport/FileOutput.h"
#include "platform/labelport/PortName.h"
#include "platform/labelport/PrintQueue.h"
#include "platform/text/Win1252.h"

void enviarEtiqueta(const QString& porta, const QByteArray& bytes, std::chrono::milliseconds espera)
{
    const DestinoPorta destino = resolverPorta(porta);
    switch (destino.tipo) {
    case DestinoPorta::Tipo::Arquivo:
        gravarNoCaminho(porta, destino.nome, true, bytes, espera);
        break;
    case DestinoPorta::Tipo::Dispositivo:
        gravarNoCaminho(porta, destino.nome, false, bytes, espera);
        break;
    // `espera` is not passed on for a queue.
    case DestinoPorta::Tipo::FilaImpressao:
        enviarParaFila(porta, destino.nome, bytes);
        break;
    }
}

void enviarTextoEtiqueta(const QString& porta, QStringView texto, std::chrono::milliseconds espera)
{
    enviarEtiqueta(porta, toWin1252(texto), espera);
}
