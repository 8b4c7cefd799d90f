#pragma once
#include <QString>

// Creates `path` with mode 0700 when it is missing. Gives an empty text when the folder is usable, otherwise why it
// is refused: anything but a real directory (a symbolic link, a file) owned by this user and open to nobody else.
// An existing folder is never chmodded: another local user may have created it first.
QString ensurePrivateFolder(const QString& path);

// The folder of this user's runtime files: $XDG_RUNTIME_DIR when set, otherwise a private folder in the temporary
// folder, which then becomes XDG_RUNTIME_DIR for the rest of the process (Qt warns on every start without one).
// Call before the Qt application is created. Gives an empty text, or why no private folder could be had.
QString ensureRuntimeDir();
