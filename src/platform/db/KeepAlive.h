#pragma once
#include <QSet>

// TCP keep-alive on the connection to a database server. The Firebird client does not hand out its socket, so the
// sockets the process holds are listed before an attach, and the TCP sockets new after it are the attachment's.
// An idle connection whose server machine or network went away is then noticed within about half a minute, not
// after the system's two hours.
QSet<int> openSockets();
void keepAliveOnNewSockets(const QSet<int>& before);
