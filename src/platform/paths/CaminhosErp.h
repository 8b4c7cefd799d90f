#pragma once
#include <QList>
#include <QString>

class IniFile;

// Paths the ERP stores were written by its Windows program ("\\SERVIDOR\NFE\", "N:\NFE\"). A station maps their
// prefixes to its own mount points through the lines of section [CAMINHOS_WINDOWS] of Parametros.ini, one
// "WINDOWS PREFIX=LOCAL FOLDER" a line, e.g. "\\SERVIDOR\NFE=/mnt/nfe".
class CaminhosErp
{
public:
    static const QString secao;

    CaminhosErp() = default;
    static CaminhosErp lerIni(const IniFile& ini);
    void mapear(const QString& prefixoWindows, const QString& pastaLocal);

    // The local path of a stored one: backslashes become slashes, and the longest mapped prefix (letter case aside,
    // ending at a separator) is replaced by its folder. A path no prefix matches keeps its text, with slashes.
    QString local(const QString& armazenado) const;

private:
    struct Mapa { QString prefixo, pasta; };
    QList<Mapa> m_mapas;
};
