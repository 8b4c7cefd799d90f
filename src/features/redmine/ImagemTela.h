#pragma once
#include <QImage>
#include <QString>

// The screen picture sent with a task or ticket: a file of its own, "IMG_TELA/ImgForm-<moment>-<random>.jpg" in the
// installation folder (created when missing; pictures of more than a day before removed), JPEG quality 80. It is
// uploaded under the name "ImgForm.jpg". Returns the file's path; throws std::runtime_error when it cannot be
// written.
QString salvarImagemTela(const QImage& imagem);

// The ticket's picture: a window wider than 900 pixels scaled to 900 wide and trunc(height * 900 / width) high.
QImage imagemTicket(const QImage& janela);
