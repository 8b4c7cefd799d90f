/*
 * Shows a modal busy dialog and a busy cursor, then runs the work beside the event loop.
 */
#include "EsperaOcupada.h"

#include "EmSegundoPlano.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

struct CursorOcupado {
    CursorOcupado() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void executarComEspera(QWidget* pai, const QString& texto, const std::function<void()>& trabalho)
{
    // An empty cancel text and a range of 0 to 0 give a bar with no end and nothing to press.
    QProgressDialog espera(texto, QString(), 0, 0, pai);
    espera.setWindowTitle(QStringLiteral("Aguarde"));
    espera.setWindowModality(Qt::ApplicationModal);
    espera.setCancelButton(nullptr);
    // A minimum duration of 0 shows the dialog at once, even for short work.
    espera.setMinimumDuration(0);
    espera.show();
    // Declared after the dialog, so the cursor is restored first and is restored even when the
    // work throws.
    const CursorOcupado cursor;
    executarEmSegundoPlano(trabalho);
}
