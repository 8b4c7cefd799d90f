#include "framework/widgets/EsperaComPainel.h"

#include "framework/widgets/KSBackgroundPanel.h"
#include "platform/ui/EmSegundoPlano.h"

#include <QApplication>
#include <QPointer>

namespace {
constexpr int BrilhoEspera = -30;
constexpr int ContrasteEspera = -20;
}

void executarComPainel(QWidget* janela, const std::function<void()>& trabalho)
{
    const QPointer<QWidget> foco = QApplication::focusWidget();
    TKSBackgroundPanel painel(janela);
    painel.setFocusPolicy(Qt::StrongFocus);
    painel.Capturar(BrilhoEspera, ContrasteEspera);
    // Keys go to the panel, which does nothing with them, instead of the control that had the focus.
    painel.setFocus();
    struct Restaurar
    {
        const QPointer<QWidget>& foco;
        ~Restaurar()
        {
            if (foco)
                foco->setFocus();
        }
    } restaurar{foco};
    executarEmSegundoPlano(trabalho);
}
