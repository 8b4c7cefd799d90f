#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A throw-away installation folder (VARNEK_DIR) with the Parametros.ini a test writes.
class InstalacaoTeste
{
public:
    InstalacaoTeste()
    {
        m_anterior = qgetenv("VARNEK_DIR");
        qputenv("VARNEK_DIR", m_pasta.path().toLocal8Bit());
    }
    ~InstalacaoTeste() { qputenv("VARNEK_DIR", m_anterior); }

    void parametros(const QString& conteudo, const QString& nome = QStringLiteral("Parametros.ini")) const
    {
        QFile arquivo(m_pasta.filePath(nome));
        arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        arquivo.write(conteudo.toUtf8());
    }
    QString pasta() const { return QDir(m_pasta.path()).canonicalPath(); }

private:
    QTemporaryDir m_pasta;
    QByteArray m_anterior;
};
