#pragma once
#include <QString>

// CPF (11 digits, "999.999.999-99") and CNPJ (14 digits, "99.999.999/9999-99") numbers. Every character that is not a
// digit "0"-"9" is formatting and is dropped.

// The digits of the text, in their order.
QString desFormataCGCCPF(const QString& texto);

// The number formatted as CPF (11 digits) or CNPJ (14 digits); any other digit count gives the bare digits.
QString formataCGCCPF(const QString& texto);

// True when the digits form a CPF or a CNPJ whose two check digits are right. Repeated-digit numbers whose check
// digits fit (eleven zeros, "11111111111") are accepted: the check digits are the only test.
bool CgcCpfValido(const QString& texto);

// Keeps only the digits of a NUL-terminated 8-bit text, in place, and returns the same pointer (NULL stays NULL).
// C linkage: the exported tax-id library hands this very function to other programs.
extern "C" char* des(char* texto);
