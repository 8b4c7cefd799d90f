#pragma once
#include <QString>

// True when a "Database=" value names a database on a server ("host:/path", "host/3051:/path", "inet://host/path")
// rather than a file for the embedded engine ("/path/db.fdb", or an alias). A single letter before ':' is a drive.
bool isServerDatabase(const QString& database);
