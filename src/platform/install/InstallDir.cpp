/*
 * Picks the installation folder in order: VARNEK_DIR when non-empty, then the application's folder
 * once a QCoreApplication exists, else the folder of the target of /proc/self/exe.
 */
#include "platform/install/InstallDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString pastaInstalacao()
{
    const QString fromEnv = qEnvironmentVariable("VARNEK_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(QFileInfo(fromEnv).absoluteFilePath());
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2));
}
