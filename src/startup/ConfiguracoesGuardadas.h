#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class IniFile;

// Settings of the wider ERP that the station reads and keeps without consulting them. They are read so that a
// broken value (a word where an integer must be) fails start-up just as in the other programs of the family.
struct ConfiguracaoGuardada
{
    QString secao;
    QString chave;
    QVariant valor; // QString, int, double, bool or QStringList (whole sections)
};

class ConfiguracoesGuardadas
{
public:
    // Reads every held setting in its fixed order; strict integers raise a conversion error.
    void ler(const IniFile& ini);
    const QList<ConfiguracaoGuardada>& valores() const { return m_valores; }
    QVariant valor(const QString& secao, const QString& chave) const;

private:
    QList<ConfiguracaoGuardada> m_valores;
};
