#pragma once
#include <QString>

// What the operators of one installation share (the scan journal and its lock, SQL/, Email/): each operator's
// station creates files there that another operator's station writes later. The packaged setup gives those folders
// to the operators' group, set-group-ID, so what is created in them keeps the group; the umask would still take the
// group's write permission away, so it is given back here. A folder its group may not write keeps what is created
// in it to its owner.

// Makes `pasta` and the folders above it that are missing; each one made takes the group of the folder above it
// and, when that one is group-writable, is group-writable and set-group-ID too. False when it cannot be made.
bool criarPastaCompartilhada(const QString& pasta);

// The file open in `fd`, when this user owns it and its folder `pasta` is group-writable: given the folder's group
// and the group's permission to read and write it. Nothing else changes (a failure leaves the file as it was).
void compartilharComOGrupo(int fd, const QString& pasta);
