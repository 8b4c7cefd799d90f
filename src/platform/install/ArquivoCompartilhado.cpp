/*
 * Creates missing folders from the topmost missing one down, and gives each new folder, and an
 * already open file, the group of the folder that holds it. When that folder is group-writable,
 * group write is added too, and set-group-ID for folders.
 */
#include "platform/install/ArquivoCompartilhado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool estadoDe(const QString& caminho, struct stat& estado)
{
    return ::stat(QFile::encodeName(caminho).constData(), &estado) == 0;
}

} // namespace

bool criarPastaCompartilhada(const QString& pasta)
{
    const QString limpa = QDir::cleanPath(QDir(pasta).absolutePath());
    struct stat estado {};
    if (estadoDe(limpa, estado))
        return S_ISDIR(estado.st_mode);
    const QString acima = QFileInfo(limpa).path();
    // A path that is its own parent (the root) stops the recursion; the parent's stat is kept for
    // its group and mode.
    if (acima == limpa || !criarPastaCompartilhada(acima) || !estadoDe(acima, estado))
        return false;
    const QByteArray nome = QFile::encodeName(limpa);
    if (::mkdir(nome.constData(), 0777) != 0)
        return errno == EEXIST;   // made meanwhile by another process
    // Otherwise the new folder keeps what mkdir and the umask gave it.
    if (estado.st_mode & S_IWGRP) {
        struct stat feita {};
        if (::stat(nome.constData(), &feita) == 0) {
            // Not a member of that group: the folder keeps the user's own.
            if (feita.st_gid != estado.st_gid && ::chown(nome.constData(), uid_t(-1), estado.st_gid) != 0)
                return true;
            ::chmod(nome.constData(), (feita.st_mode & 07777) | S_IRGRP | S_IWGRP | S_IXGRP | S_ISGID);
        }
    }
    return true;
}

void compartilharComOGrupo(int fd, const QString& pasta)
{
    struct stat daPasta {}, doArquivo {};
    if (!estadoDe(pasta, daPasta) || !(daPasta.st_mode & S_IWGRP) || ::fstat(fd, &doArquivo) != 0
        || doArquivo.st_uid != ::geteuid())
        return;
    // Not a member of that group: the file stays the user's own.
    if (doArquivo.st_gid != daPasta.st_gid && ::fchown(fd, uid_t(-1), daPasta.st_gid) != 0)
        return;
    // Permissions are only added, never taken away: a file that is already group read-write is
    // left untouched.
    if ((doArquivo.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        ::fchmod(fd, (doArquivo.st_mode & 07777) | S_IRGRP | S_IWGRP);
}
