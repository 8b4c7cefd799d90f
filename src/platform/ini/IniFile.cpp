#include "platform/ini/IniFile.h"

#include "platform/install/InstallDir.h"
#include "platform/io/LeituraLimitada.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

IniFile::IniFile(const QString& path) : m_path(path) {}

QList<IniFile::Entry> IniFile::entries() const
{
    QList<Entry> result;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    // Installations write the file with Windows tools; accept UTF-8 and fall back to Latin-1 for single bytes.
    const QByteArray raw = lerComLimite(file, kTamanhoMaximo, m_path);
    QString text = QString::fromUtf8(raw);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(raw);
    QString section;
    for (QString line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        result.append({section, line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return result;
}

const IniFile::Entry* IniFile::find(const QList<Entry>& all, const QString& section, const QString& key) const
{
    for (const Entry& e : all)
        if (e.section.compare(section, Qt::CaseInsensitive) == 0 && e.key.compare(key, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const auto all = entries();
    const Entry* e = find(all, section, key);
    return e ? e->value : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int value = readString(section, key, QString()).toInt(&ok);
    return ok ? value : defaultValue;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    QString text = readString(section, key, QString());
    text.replace(',', '.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::readYesNo(const QString& section, const QString& key, const QString& defaultValue) const
{
    return readString(section, key, defaultValue) == QLatin1String("S");
}

QStringList IniFile::readSectionValues(const QString& section) const
{
    QStringList lines;
    for (const Entry& e : entries())
        if (e.section.compare(section, Qt::CaseInsensitive) == 0)
            lines << e.key + '=' + e.value;
    return lines;
}

int inteiroEstrito(const QString& value)
{
    bool ok = false;
    const int result = value.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' não é um valor inteiro válido").arg(value).toStdString());
    return result;
}

QString caminhoParametrosIni()
{
    const QString folder = pastaInstalacao();
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names)
        if (name.compare(QLatin1String("Parametros.ini"), Qt::CaseInsensitive) == 0)
            return folder + '/' + name;
    return folder + QStringLiteral("/Parametros.ini");
}
