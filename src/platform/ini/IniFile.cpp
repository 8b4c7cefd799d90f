#include "platform/ini/IniFile.h"

#include "platform/ini/ECodificacaoIni.h"

#include "platform/install/InstallDir.h"
#include "platform/io/LeituraLimitada.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <stdexcept>

IniFile::IniFile(const QString& path) : m_path(path) {}

namespace {

[[noreturn]] void recusar(const QString& path, const QString& motivo)
{
    throw ECodificacaoIni(QStringLiteral("%1: %2. Grave o arquivo em UTF-8 ou ANSI (Windows-1252).").arg(path, motivo)
                              .toStdString());
}

// Every surrogate of the UTF-16 text in a pair: the decoder passes a lone one at the end silently.
bool paresCompletos(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i].isLowSurrogate())
            return false;
        if (texto[i].isHighSurrogate() && (++i == texto.size() || !texto[i].isLowSurrogate()))
            return false;
    }
    return true;
}

QString decodificar(QStringConverter::Encoding codificacao, QByteArrayView bytes, const QString& path,
                    const QString& nome)
{
    QStringDecoder decodificador(codificacao, QStringConverter::Flag::Stateless);
    QString texto = decodificador(bytes);
    if (decodificador.hasError() || (codificacao != QStringConverter::Utf8 && !paresCompletos(texto)))
        recusar(path, QStringLiteral("o arquivo está em %1, mas tem bytes que não são %1 válido").arg(nome));
    return texto;
}

// Which half of the 16-bit units is zero in an ASCII text saved as UTF-16 without a byte order mark: the high
// half, read little-endian, or the low half, big-endian. Counted over the first bytes, so a few letters outside
// ASCII do not change the answer.
std::optional<QStringConverter::Encoding> utf16SemMarca(QByteArrayView bytes)
{
    qsizetype zerosPares = 0, zerosImpares = 0;
    const qsizetype amostra = std::min<qsizetype>(bytes.size(), 4096);
    for (qsizetype i = 0; i < amostra; ++i)
        if (bytes[i] == 0)
            ++(i % 2 ? zerosImpares : zerosPares);
    if (zerosImpares > amostra / 4 && zerosPares == 0)
        return QStringConverter::Utf16LE;
    if (zerosPares > amostra / 4 && zerosImpares == 0)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// The file's bytes as text.
QString textoDoArquivo(const QByteArray& raw, const QString& path)
{
    // Windows editors save the file in UTF-8 (with or without a byte order mark), UTF-16 (with or without one) or
    // the ANSI code page; anything else is refused naming what it is, never read as a file without settings.
    const QByteArrayView bytes(raw);
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4))
        || bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        recusar(path, QStringLiteral("o arquivo está em UTF-32, que este programa não lê"));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodificar(QStringConverter::Utf8, bytes.sliced(3), path, QStringLiteral("UTF-8"));
    if (bytes.startsWith("\xFF\xFE"))
        return decodificar(QStringConverter::Utf16LE, bytes.sliced(2), path, QStringLiteral("UTF-16"));
    if (bytes.startsWith("\xFE\xFF"))
        return decodificar(QStringConverter::Utf16BE, bytes.sliced(2), path, QStringLiteral("UTF-16"));
    if (bytes.contains('\0')) {
        const std::optional<QStringConverter::Encoding> utf16 = utf16SemMarca(bytes);
        if (!utf16)
            recusar(path, QStringLiteral("o arquivo tem bytes nulos e não é texto em UTF-8, UTF-16 nem ANSI"));
        if (bytes.size() % 2)
            recusar(path, QStringLiteral("o arquivo está em UTF-16, mas tem um número ímpar de bytes"));
        return decodificar(*utf16, bytes, path, QStringLiteral("UTF-16"));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(raw) : texto;
}

} // namespace

QList<IniFile::Entry> IniFile::entries() const
{
    QList<Entry> result;
    QFile file(m_path);
    // Read as bytes: the text mode's dropping of carriage returns would tear UTF-16 apart.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QString text = textoDoArquivo(lerComLimite(file, kTamanhoMaximo, m_path), m_path);
    text.remove(u'\r');
    QString section;
    for (QString line : text.split(u'\n')) {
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
