#pragma once
#include <QImage>
#include <QString>

// The screen picture sent with a task or ticket: "IMG_TELA/ImgForm.jpg" in the installation folder (created when
// missing), JPEG quality 80. Returns the file's path; throws std::runtime_error when it cannot be written.
QString salvarImagemTela(const QImage& imagem);

// The ticket's picture: a window wider than 900 pixels scaled to 900 wide and trunc(height * 900 / width) high.
QImage imagemTicket(const QImage& janela);
