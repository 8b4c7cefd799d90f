/*
 * Command-line mode that reads a JSON company list under a size cap and checks it with the same
 * parser the stations use. It then writes the encoded directory answer, starting at the given
 * position, to the output device. Every failure goes to err with exit code 1.
 */
#include "ModoCodificarDiretorio.h"

#include "startup/DiretorioCodificacao.h"
#include "platform/io/LeituraLimitada.h"
#include "startup/DiretorioJson.h"

#include <QFile>

int codificarDiretorioMain(const QString& arquivoJson, const QString& inicio, QIODevice& saida, QTextStream& err)
{
    bool ok = true;
    // An empty position means 0; text that is not an integer is refused before the file is opened.
    const int posicao = inicio.isEmpty() ? 0 : inicio.toInt(&ok);
    if (!ok) {
        err << "Posição inicial não é um número inteiro: " << inicio << Qt::endl;
        return 1;
    }
    QFile arquivo(arquivoJson);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        err << arquivoJson << ": " << arquivo.errorString() << Qt::endl;
        return 1;
    }
    try {
        const QByteArray texto = lerComLimite(arquivo, kLimiteTextoDiretorio, arquivoJson);
        // The result is discarded; only an exception thrown here matters, and it stops the
        // writing.
        lerEmpresasDiretorio(texto);   // refuse what the stations would refuse
        saida.write(codificarDiretorio(texto, posicao));
    } catch (const std::exception& e) {
        err << arquivoJson << ": " << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
    return 0;
}
