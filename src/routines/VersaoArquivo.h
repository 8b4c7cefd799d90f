#pragma once
#include <QString>

#include <stdexcept>

// A program file whose version cannot be read: the file cannot be opened, or it carries no version.
class EVersaoArquivo : public std::runtime_error {
public:
    explicit EVersaoArquivo(const QString& mensagem);
    QString message() const;
};

// The version stored in a program file at build time: "major.minor.release.build" when `quatroPartes`, else
// "major.minor.release". Throws EVersaoArquivo when the file cannot be read or has no version.
QString versaoArquivo(const QString& arquivo, bool quatroPartes);

// The release (third) number of the program file's version. Throws EVersaoArquivo as versaoArquivo does.
int releaseArquivo(const QString& arquivo);
