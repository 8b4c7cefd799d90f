/*
 * Turns a configured port name into a file path, a device path or a print queue, tried in that
 * order. Any '/' makes it a path, a DOS device name maps to a Linux device, and otherwise the
 * print server is asked; a name that fits none throws EPortaError.
 */
#include "platform/labelport/PortName.h"

#include "platform/labelport/EPortaError.h"
#include "platform/labelport/PrintQueue.h"

#include <QRegularExpression>

namespace {

QString dispositivoDos(const QString& porta)
{
    static const QRegularExpression nomeDos(QStringLiteral("^(PRN|LPT[1-9]|COM[1-9]):?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = nomeDos.match(porta);
    if (!m.hasMatch())
        return {};
    const QString nome = m.captured(1).toUpper();
    if (nome == QLatin1String("PRN"))
        return QStringLiteral("/dev/lp0");
    // DOS numbers start at 1 and Linux devices at 0: "com2:" becomes /dev/ttyS1 and "LPT1" becomes
    // /dev/lp0.
    const int numero = nome.back().digitValue() - 1;
    return (nome.startsWith(QLatin1String("LPT")) ? QStringLiteral("/dev/lp%1") : QStringLiteral("/dev/ttyS%1"))
        .arg(numero);
}

} // namespace

DestinoPorta resolverPorta(const QString& porta)
{
    if (porta.contains(QLatin1Char('/'))) {
        // A relative path such as "./etiqueta.txt" is a file; only a path starting with /dev/ is a
        // device.
        const bool dispositivo = porta.startsWith(QLatin1String("/dev/"));
        return {dispositivo ? DestinoPorta::Tipo::Dispositivo : DestinoPorta::Tipo::Arquivo, porta};
    }
    if (const QString dispositivo = dispositivoDos(porta); !dispositivo.isEmpty())
        return {DestinoPorta::Tipo::Dispositivo, dispositivo};
    // An empty name is refused here without asking the print server.
    if (!porta.isEmpty() && filaImpressaoExiste(porta))
        return {DestinoPorta::Tipo::FilaImpressao, porta};
    throw EPortaError(porta, QStringLiteral("A porta de impressão \"%1\" não é um caminho, um dispositivo (PRN, LPT1 a "
                                            "LPT9, COM1 a COM9) nem uma fila do servidor de impressão (ou o servidor "
                                            "não respondeu). Para gravar num arquivo da pasta de trabalho, use "
                                            "\"./%1\".")
                                 .arg(porta));
}
