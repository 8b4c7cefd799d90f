#pragma once

// The start-up step of the main window's creation: the connections and modules of the system object (built on
// first use; the station's global data module normally built it already). A failure is shown in an error box and
// start-up goes on; the result tells whether the step completed.
bool iniciarSistema();
