#include "features/redmine/ImagemTela.h"

#include "features/redmine/IssueRedmine.h"
#include "platform/install/InstallDir.h"

#include <QDir>

#include <stdexcept>

namespace {
constexpr int LarguraTicket = 900;
}

QString salvarImagemTela(const QImage& imagem)
{
    const QString pasta = pastaInstalacao() + QStringLiteral("/IMG_TELA");
    const QString arquivo = pasta + QLatin1Char('/') + NomeImagemTela;
    if (!QDir().mkpath(pasta) || !imagem.save(arquivo, "JPG", 80))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar a imagem da tela em %1.")
                                     .arg(arquivo).toStdString());
    return arquivo;
}

QImage imagemTicket(const QImage& janela)
{
    if (janela.width() <= LarguraTicket)
        return janela;
    const int altura = int(qint64(janela.height()) * LarguraTicket / janela.width());
    return janela.scaled(LarguraTicket, altura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
