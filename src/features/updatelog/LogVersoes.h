#pragma once
#include "platform/dataset/RecordSet.h"

#include <QByteArray>

// The release notes of the system ("VEK") for one screen, as the maker's web service lists them: VERSAO, EMPRESA,
// DESCRICAO (HTML) and DATA. Every failure throws std::runtime_error with the text the user is shown.
class LogVersoes
{
public:
    LogVersoes();

    // Posts "programa" and "form" to the service named by [WEBSERVICE] URL of Parametros.ini and gives its answer.
    // Touches no record set, so it may run beside the event loop.
    static QByteArray buscar(const QString& nomeTela);
    // Loads an answer of the service: the support account takes every note, anyone else only notes of its own
    // company or of none.
    void carregarResposta(const QByteArray& json, const QString& usuario, const QString& codEmpresa);

    // "Filtrar": notes whose text contains `texto`, letter case ignored; empty text shows every note.
    void filtrar(const QString& texto);

    // A note the running program does not contain yet: its version is above the program's release number.
    static bool naoInstalada(int versao, int releasePrograma);

    RecordSet& notas() { return m_notas; }

    static constexpr const char* CaminhoServico = "services/index.php/aplicativolog/listar";

private:
    RecordSet m_notas;
};
