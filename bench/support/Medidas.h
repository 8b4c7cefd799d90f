#pragma once
#include <QString>

#include <algorithm>
#include <vector>

// The p-th quantile (0 < p < 1) of measured values.
template <typename T>
T percentil(std::vector<T> valores, double p)
{
    std::sort(valores.begin(), valores.end());
    return valores[std::min(valores.size() - 1, size_t(p * double(valores.size())))];
}

// A real NF-e sample: from VARNEK_SAMPLES_DIR, or the shared folder beside the source tree.
inline QString amostraNFe(const QString& nome)
{
    return qEnvironmentVariable("VARNEK_SAMPLES_DIR", QStringLiteral(VARNEK_SAMPLES_DIR_DEFAULT)) + '/' + nome;
}
