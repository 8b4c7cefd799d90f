#include "routines/export/varnek_taxid.h"

#include "routines/CgcCpf.h"

#include <cstring>

namespace {

// Only the digits matter and they are the same in every 8-bit code page, so the bytes are taken one for one.
QString textoDe(const char* texto)
{
    return texto ? QString::fromLatin1(texto) : QString();
}

size_t copiaResultado(const QString& texto, char* resultado, size_t tamanho)
{
    const QByteArray bytes = texto.toLatin1();
    const size_t comprimento = size_t(bytes.size());
    if (tamanho > 0) {
        const size_t copiados = comprimento < tamanho ? comprimento : tamanho - 1;
        std::memcpy(resultado, bytes.constData(), copiados);
        resultado[copiados] = '\0';
    }
    return comprimento;
}

} // namespace

extern "C" {

size_t desFormataCGCCPF(const char* texto, char* resultado, size_t tamanho)
{
    return copiaResultado(desFormataCGCCPF(textoDe(texto)), resultado, tamanho);
}

size_t formataCGCCPF(const char* texto, char* resultado, size_t tamanho)
{
    return copiaResultado(formataCGCCPF(textoDe(texto)), resultado, tamanho);
}

unsigned char CgcCpfValido(const char* texto)
{
    return CgcCpfValido(textoDe(texto)) ? 1 : 0;
}

} // extern "C"
