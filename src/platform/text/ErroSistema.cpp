/*
 * Turns an errno code or a system message into the operator's language through one table of code
 * and Portuguese text pairs. textoErroSistema looks a code up in the table. traduzirErroSistema
 * goes the other way: it finds each listed code's system wording inside a message and replaces it.
 */
#include "platform/text/ErroSistema.h"

#include <cerrno>
#include <cstring>

namespace {

struct Traducao
{
    int erro;
    const char* texto;
};

constexpr Traducao kTraducoes[] = {
    {ENOENT, "Arquivo ou pasta inexistente"},
    {EACCES, "Permissão negada"},
    {EPERM, "Operação não permitida"},
    {ENOSPC, "Sem espaço livre no disco"},
    {EDQUOT, "Cota de disco esgotada"},
    {EROFS, "Sistema de arquivos somente leitura"},
    {ENXIO, "Dispositivo ou endereço inexistente"},
    {ENODEV, "Dispositivo inexistente"},
    {EIO, "Erro de entrada e saída no dispositivo"},
    {EBUSY, "Dispositivo ou recurso ocupado"},
    {ECONNREFUSED, "Conexão recusada"},
    {ETIMEDOUT, "Tempo de conexão esgotado"},
    {EHOSTUNREACH, "Máquina inalcançável"},
    {ENETUNREACH, "Rede inalcançável"},
    {EISDIR, "É uma pasta"},
    {ENOTDIR, "Não é uma pasta"},
};

QString textoDoSistema(int erro) { return QString::fromLocal8Bit(std::strerror(erro)); }

} // namespace

QString textoErroSistema(int erro)
{
    for (const Traducao& t : kTraducoes)
        if (t.erro == erro)
            return QString::fromUtf8(t.texto);
    // A code not in the table comes back in the system's own wording from strerror, read as locale
    // 8-bit text.
    return textoDoSistema(erro);
}

QString traduzirErroSistema(const QString& texto)
{
    QString traduzido = texto;
    for (const Traducao& t : kTraducoes)
        traduzido.replace(textoDoSistema(t.erro), QString::fromUtf8(t.texto), Qt::CaseInsensitive);
    return traduzido;
}
