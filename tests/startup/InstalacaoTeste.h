#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A throw-away installation folder (VARNEK_DIR) with the Parametros.ini a test writes, and a throw-away state folder
// (XDG_STATE_HOME: the journal's reserve) beside it.
class InstalacaoTeste
{
public:
    InstalacaoTeste()
    {
        m_anterior = qgetenv("VARNEK_DIR");
        m_estadoAnterior = qgetenv("XDG_STATE_HOME");
        qputenv("VARNEK_DIR", m_pasta.path().toLocal8Bit());
        qputenv("XDG_STATE_HOME", m_estado.path().toLocal8Bit());
    }
    ~InstalacaoTeste()
    {
        qputenv("VARNEK_DIR", m_anterior);
        if (m_estadoAnterior.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", m_estadoAnterior);
    }

    void parametros(const QString& conteudo, const QString& nome = QStringLiteral("Parametros.ini")) const
    {
        QFile arquivo(m_pasta.filePath(nome));
        arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        arquivo.write(conteudo.toUtf8());
    }
    QString pasta() const { return QDir(m_pasta.path()).canonicalPath(); }

private:
    QTemporaryDir m_pasta, m_estado;
    QByteArray m_anterior, m_estadoAnterior;
};
