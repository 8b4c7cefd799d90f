/*
 * Checks a folder for private use by creating it with mode 0700 and then inspecting what stands at
 * the path. The same check supplies XDG_RUNTIME_DIR when the environment lacks one.
 */
#include "platform/runtime/PrivateFolder.h"

#include "platform/text/ErroSistema.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

QString ensurePrivateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // EEXIST is no failure: whatever is already there is judged by the checks below.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("não foi possível criar a pasta %1: %2").arg(path, textoErroSistema(errno));
    struct stat info {};
    // Uses lstat, not stat, so a symbolic link is seen as itself rather than as the folder it
    // points to.
    if (::lstat(name.constData(), &info) != 0)
        return QStringLiteral("%1: %2").arg(path, textoErroSistema(errno));
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("%1 é um link simbólico, não uma pasta").arg(path);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 não é uma pasta").arg(path);
    if (info.st_uid != geteuid())
        return QStringLiteral("a pasta %1 pertence a outro usuário (uid %2)").arg(path).arg(info.st_uid);
    // Set-id and sticky bits count too, so 0750 and 01700 are both refused.
    if ((info.st_mode & 07777) != 0700)
        return QStringLiteral("a pasta %1 tem permissões %2 em vez de 0700")
            .arg(path, QStringLiteral("%1").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return QString();
}

QString ensureRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return QString();
    const QString folder = QDir::tempPath() + QStringLiteral("/varnek-runtime-%1").arg(geteuid());
    const QString problem = ensurePrivateFolder(folder);
    if (!problem.isEmpty())
        return QStringLiteral("Pasta de execução recusada (XDG_RUNTIME_DIR): %1.").arg(problem);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    return QString();
}
