#include "platform/ui/AplicacaoVarnek.h"

#include "platform/ui/ErroPadrao.h"
#include "platform/ui/IconeVarnek.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

AplicacaoVarnek::AplicacaoVarnek(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(iconeVarnek());
    auto* traducao = new QTranslator(this);
    m_traduzida = traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (m_traduzida)
        installTranslator(traducao);
}

bool AplicacaoVarnek::notify(QObject* destino, QEvent* evento)
{
    bool tratado = true;
    executarMostrandoErro([&] { tratado = QApplication::notify(destino, evento); });
    return tratado;
}
