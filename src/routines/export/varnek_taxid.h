/* libvarnek_taxid: the station's CPF and CNPJ routines for other programs.
 *
 * Texts are NUL-terminated 8-bit (Windows-1252) strings owned by the caller; the library keeps no state and
 * allocates nothing the caller must release, and every function may be called from any thread. Every character
 * that is not a digit "0"-"9" is formatting and is dropped. A NULL text counts as the empty text.
 *
 * The functions that write a text take the caller's buffer and its size in bytes and work like snprintf: they write
 * at most `tamanho` bytes, the terminating NUL included (nothing when `tamanho` is 0, and `resultado` may then be
 * NULL), and return the length of the whole result without its NUL; a return value of `tamanho` or more means the
 * result was cut. A buffer of strlen(texto) + 5 bytes always holds the whole result.
 */
#ifndef VARNEK_TAXID_H
#define VARNEK_TAXID_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Rewrites `texto` in place with only its digits, in their order, and returns `texto` (NULL gives NULL). */
char* des(char* texto);

/* The digits of `texto`: "11.222.333/0001-81" gives "11222333000181". */
size_t desFormataCGCCPF(const char* texto, char* resultado, size_t tamanho);

/* The number formatted by its digit count: 11 digits as CPF ("123.456.789-09"), 14 as CNPJ ("11.222.333/0001-81"),
 * any other count as the bare digits. */
size_t formataCGCCPF(const char* texto, char* resultado, size_t tamanho);

/* 1 when the digits form a CPF or a CNPJ with right check digits, 0 otherwise. */
unsigned char CgcCpfValido(const char* texto);

#ifdef __cplusplus
}
#endif

#endif
