#pragma once
#include <QIcon>

// The program's own icon, drawn so the station needs no file for it: a shipping box with a green check mark.
QIcon iconeVarnek();
