#include "platform/db/FbClient.h"

#include "platform/db/DbError.h"
#include "platform/db/FbCallCounts.h"
#include "platform/runtime/PrivateFolder.h"
#include "platform/text/Win1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <unistd.h>

namespace {

// The client asks this before the shutdown a signal would start; non-zero refuses it.
int confirmShutdown(const int reason, const int, void*)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

// ServerMode as firebird.conf sets it; empty when the file leaves the default (Super). Read from the file because
// asking the client's configuration interface would fix the lock folder before it can be chosen.
QString configuredServerMode(Firebird::IMaster* master)
{
    QFile conf(QFile::decodeName(master->getConfigManager()->getRootDirectory()) + QStringLiteral("/firebird.conf"));
    QString mode;
    if (conf.open(QIODevice::ReadOnly))
        for (const QByteArray& raw : conf.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw.left(raw.indexOf('#') < 0 ? raw.size() : raw.indexOf('#')));
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && line.left(eq).trimmed().compare(u"ServerMode", Qt::CaseInsensitive) == 0)
                mode = line.mid(eq + 1).trimmed();
        }
    return mode;
}

// Embedded engine defaults, decided here so that a plain path works from any process on the machine, also while a
// Firebird server runs:
// - The lock tables live in FIREBIRD_LOCK, by default /tmp/firebird, a folder of mode 0770 owned by whoever created
//   it first (usually the server's user firebird): a station running as another user could open no embedded
//   database at all. With the engine's single-process mode (ServerMode Super, the installed default) the engine
//   holds a database file exclusively through a lock on the file itself, so the lock folder only ever serves the one
//   process that has the file open and a private folder per user is safe. Other modes share lock tables between
//   processes; there the configured folder is kept. An explicit FIREBIRD_LOCK always wins.
// - The private folder is a subfolder of $XDG_RUNTIME_DIR when set, otherwise /tmp/varnek-firebird-<uid>, which
//   another local user could create first: a folder that is not this user's own with mode 0700 is refused.
// - A plain path is opened by the engine in this process only, never silently through a server that holds the file
//   (see the attachment's "Providers" setting).
void chooseEmbeddedLockFolder(Firebird::IMaster* master)
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QString mode = configuredServerMode(master);
    const bool singleProcess = mode.isEmpty() || mode.compare(u"Super", Qt::CaseInsensitive) == 0
                               || mode.compare(u"ThreadedDedicated", Qt::CaseInsensitive) == 0;
    if (!singleProcess)
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = runtime.isEmpty() ? QDir::tempPath() + QStringLiteral("/varnek-firebird-%1").arg(geteuid())
                                             : runtime + QStringLiteral("/varnek-firebird");
    const QString problem = ensurePrivateFolder(folder);
    if (!problem.isEmpty())
        throw DbError(QStringLiteral("A pasta de travas do banco de dados não é segura: %1.\n"
                                     "Apague-a ou indique outra pasta em FIREBIRD_LOCK.")
                          .arg(problem));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
}

} // namespace

Firebird::IMaster* fbMaster()
{
    static Firebird::IMaster* const master = [] {
        Firebird::IMaster* m = Firebird::fb_get_master_interface();
        chooseEmbeddedLockFolder(m);
        return m;
    }();
    return master;
}

void fbLeaveSignalsToProgram()
{
    static const bool registered = [] {
        fbMaster();
        ISC_STATUS_ARRAY status = {};
        return fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr) == 0;
    }();
    if (!registered)
        throw DbError(QStringLiteral("O cliente do Firebird recusou o aviso de encerramento por sinal."));
}

Firebird::IUtil* fbUtil()
{
    return fbMaster()->getUtilInterface();
}

FbStatus::FbStatus()
    : m_status(fbMaster()->getStatus()), m_wrapper(m_status)
{
}

FbStatus::~FbStatus()
{
    m_status->dispose();
}

QString fbErrorText(Firebird::IStatus* status)
{
    char buffer[4096];
    const unsigned length = fbUtil()->formatStatus(buffer, sizeof buffer, status);
    // The texts inside the messages (key values, exception texts) come in the connection's Windows-1252; file
    // names come as the system writes them (UTF-8).
    const QByteArrayView bytes(buffer, qsizetype(length));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8(bytes);
    return (utf8.hasError() ? fromWin1252(bytes) : asUtf8).trimmed();
}

bool fbHasError(Firebird::IStatus* status, std::initializer_list<ISC_STATUS> codes)
{
    const intptr_t* v = status->getErrors();
    while (*v != isc_arg_end) {
        const intptr_t kind = v[0];
        if (kind == isc_arg_gds)
            for (const ISC_STATUS code : codes)
                if (v[1] == code)
                    return true;
        v += kind == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

FbCallCounts& fbCallCounts()
{
    static FbCallCounts counts;
    return counts;
}
