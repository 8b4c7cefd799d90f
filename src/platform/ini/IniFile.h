#pragma once
#include <QString>
#include <QStringList>

// Read-only access to an INI file: sections and keys compared without regard to letter case, blanks around values
// dropped. Each reader opens the file, reads and closes it; nothing is cached and nothing is ever written.
class IniFile
{
public:
    // A settings file of a few dozen lines; a larger file is no settings file and its reading throws
    // ELeituraExcedida (platform/io/LeituraLimitada.h) naming it.
    static constexpr qint64 kTamanhoMaximo = 1024 * 1024;

    explicit IniFile(const QString& path);

    // Absent key (or file) gives the default; a key present with an empty value gives the empty text.
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A value that is not an integer gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // A value that is not a number gives the default.
    double readFloat(const QString& section, const QString& key, double defaultValue) const;
    // True exactly when the value is "S".
    bool readYesNo(const QString& section, const QString& key, const QString& defaultValue) const;
    // Every key=value line of the section, in file order.
    QStringList readSectionValues(const QString& section) const;

    const QString& path() const { return m_path; }

private:
    struct Entry { QString section, key, value; };
    QList<Entry> entries() const;
    const Entry* find(const QList<Entry>& all, const QString& section, const QString& key) const;

    QString m_path;
};

// Converts a setting that must be an integer; a value that is not one raises a conversion error naming it.
int inteiroEstrito(const QString& value);

// Parametros.ini in the installation folder, its name matched without regard to letter case.
QString caminhoParametrosIni();
