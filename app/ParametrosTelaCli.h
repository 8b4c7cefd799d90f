#pragma once

// `varnek --parametros-tela`: the screen-parameter editor of the check screen, for support staff. The station has
// no login, so the support account's title-bar entry never shows there. Returns the exit code: 0 after the editor
// closes, 1 when the station cannot start (the error box said why).
int parametrosTelaMain(int& argc, char** argv);
