#pragma once

// `varnek --parametros-tela`: the screen-parameter editor of the check screen, for support staff (the station has
// no login, so the support account's title-bar entry never shows there). Runs once the system object is ready and
// the menu's windows are registered (which declares the check screen's parameters); returns the exit code, 0 when
// the editor closes.
int editarParametrosConferencia();
