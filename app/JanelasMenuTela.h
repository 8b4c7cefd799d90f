#pragma once

// Registers what each entry of a screen's title-bar menu opens, and the parameters each screen declares for its
// editor; called once at start-up, before any screen.
void registrarJanelasMenuTela();
