#pragma once
#include "platform/ui/EncerrarProcesso.h"

#include <QString>

#include <optional>

class TVekConnection;

// What the directory gives the system object.
struct BancoEscolhido
{
    QString caminhoBanco;
    QString senha;
    std::optional<QString> caminhoCatalogo;   // only when the first company has a catalogue entry
};

// A program file named "vek" (any letter case) never asks which database.
bool programaSemEscolha(const QString& nomePrograma);

// The database at start-up from the directory server at `endereco`: the first company's main database, or the
// operator's choice when that company has several and the program is not "vek". On any failure shows an error box
// titled "Falha ao conectar." with the reason and throws EncerrarProcesso{1}; a cancelled choice throws
// EncerrarProcesso{0} silently.
BancoEscolhido escolherBancoNaPartida(TVekConnection& diretorio, const QString& endereco,
                                      const QString& nomePrograma);
