/*
 * Saves a screen capture to a JPEG file of its own, and narrows a window's picture to the ticket
 * width.
 */
#include "features/redmine/ImagemTela.h"

#include "features/redmine/IssueRedmine.h"
#include "platform/install/ArquivoProprio.h"
#include "platform/install/InstallDir.h"

#include <QFileInfo>

#include <stdexcept>

namespace {
constexpr int LarguraTicket = 900;
}

QString salvarImagemTela(const QImage& imagem)
{
    const QString pasta = pastaInstalacao() + QStringLiteral("/IMG_TELA");
    // A file of each capture's own: two windows (or two users of one installation) never upload each other's.
    const QString arquivo = criarArquivoProprio(pasta, QFileInfo(NomeImagemTela).completeBaseName(), QStringLiteral(".jpg"));
    if (!imagem.save(arquivo, "JPG", 80))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar a imagem da tela em %1.")
                                     .arg(arquivo).toStdString());
    return arquivo;
}

QImage imagemTicket(const QImage& janela)
{
    // A window 900 pixels wide or narrower is returned unchanged.
    if (janela.width() <= LarguraTicket)
        return janela;
    // The height is widened to 64 bits before multiplying so a tall image cannot overflow. For
    // 1920×1080 this gives 1080·900/1920 = 506.25, cut to 506.
    const int altura = int(qint64(janela.height()) * LarguraTicket / janela.width());
    return janela.scaled(LarguraTicket, altura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
