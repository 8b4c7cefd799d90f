#pragma once

// Registers what each entry of a screen's title-bar menu opens; called once at start-up, before any screen.
void registrarJanelasMenuTela();
