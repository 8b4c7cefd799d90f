#pragma once
#include <QImage>

class QWidget;

// The task screen's picture: a bitmap of the screen's size less the taskbar, holding the calling window at its own
// place (the whole screen when no window is given). Qt's window grab stands in for the desktop capture.
QImage capturaTelaTarefa(QWidget* janela);

// The ticket screen's picture: the calling window as it shows, scaled to at most 900 wide.
QImage capturaTelaTicket(QWidget* janela);
