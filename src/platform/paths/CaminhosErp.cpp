/*
 * Turns the section's lines into prefix and folder pairs, and maps a stored path by the longest
 * prefix that matches it up to a separator, comparing without letter case.
 */
#include "platform/paths/CaminhosErp.h"

#include "platform/ini/IniFile.h"

namespace {

QString comBarras(QString caminho)
{
    caminho.replace(u'\\', u'/');
    return caminho;
}

// The trailing separators of a prefix or folder say nothing: "N:\NFE\" and "N:\NFE" are one prefix.
QString semBarraFinal(QString caminho)
{
    // Stops at one character, so a root "/" stays a prefix.
    while (caminho.size() > 1 && caminho.endsWith(u'/'))
        caminho.chop(1);
    return caminho;
}

} // namespace

const QString CaminhosErp::secao = QStringLiteral("CAMINHOS_WINDOWS");

CaminhosErp CaminhosErp::lerIni(const IniFile& ini)
{
    CaminhosErp caminhos;
    for (const QString& linha : ini.readSectionValues(secao)) {
        const qsizetype igual = linha.indexOf(u'=');
        caminhos.mapear(linha.left(igual), linha.mid(igual + 1));
    }
    return caminhos;
}

void CaminhosErp::mapear(const QString& prefixoWindows, const QString& pastaLocal)
{
    const QString prefixo = semBarraFinal(comBarras(prefixoWindows.trimmed()));
    // A prefix that trims to nothing is not kept.
    if (!prefixo.isEmpty())
        m_mapas.append({prefixo, semBarraFinal(pastaLocal.trimmed())});
}

QString CaminhosErp::local(const QString& armazenado) const
{
    const QString caminho = comBarras(armazenado.trimmed());
    const Mapa* escolhido = nullptr;
    for (const Mapa& m : m_mapas) {
        if (!caminho.startsWith(m.prefixo, Qt::CaseInsensitive))
            continue;
        // "N:/NFE" maps "N:/NFE/2024" but not "N:/NFE2".
        const bool fimDeParte = caminho.size() == m.prefixo.size() || caminho.at(m.prefixo.size()) == u'/';
        // The comparison is strict, so among prefixes of equal length the first one mapped wins.
        if (fimDeParte && (!escolhido || m.prefixo.size() > escolhido->prefixo.size()))
            escolhido = &m;
    }
    // For example, with "N:" mapped to /mnt/n and "N:/NFE" to /mnt/nfe, "n:\nfe\2024\A.xml" picks
    // the longer prefix and becomes "/mnt/nfe/2024/A.xml". The text after the prefix keeps its own
    // case.
    return escolhido ? escolhido->pasta + caminho.mid(escolhido->prefixo.size()) : caminho;
}
