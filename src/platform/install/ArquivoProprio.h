#pragma once
#include <QString>
#include <QStringList>

// Files that another program reads later (the mail program an export, the tracker upload a screen picture): two
// exports in a row, or two users of one installation, must never write the same file, or the wrong one is read.

// Creates, exclusively, a new empty file in `pasta` (made when missing) named "<prefixo>-<yyyyMMdd-HHmmss>-<six
// random characters><extensao>" and returns its path; the prefix is cut to 40 characters and anything but letters,
// digits, "-" and "_" in it becomes "_"; the extension is lower-case letters after a dot. Files of the folder named
// this way (any prefix) and older than `horasGuardadas` are removed first. Throws std::runtime_error naming the
// folder when it cannot.
QString criarArquivoProprio(const QString& pasta, const QString& prefixo, const QString& extensao,
                            int horasGuardadas = 24);

// The same name with another extension, created exclusively beside it (an export's HTML beside its PDF).
QString criarArquivoIrmao(const QString& caminho, const QString& extensao);
