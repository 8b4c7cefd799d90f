/*
 * Keeps the box implementation in use behind one fixed forwarding object. current() always returns
 * the same Anotadas. It hands each text to the observer, if any, and then forwards the call to
 * whatever install() last stored, or to the standard-error default. The default writes "Title:
 * message" lines to standard error and answers every question No.
 */
#include "platform/ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <atomic>

namespace {

void escreve(const QString& titulo, const QString& mensagem)
{
    // Qt::endl flushes, so each message appears at once.
    QTextStream(stderr) << titulo << ": " << mensagem << Qt::endl;
}

MessageBoxes padrao;
// Atomic, because boxes may be looked up from threads other than the window's.
std::atomic<MessageBoxes*> instaladas{nullptr};
std::function<void(const QString&)> observador;

MessageBoxes& emUso()
{
    MessageBoxes* boxes = instaladas.load();
    return boxes ? *boxes : padrao;
}

// What current() hands out: every box goes to the boxes in use, its text to the observer first.
class Anotadas : public MessageBoxes
{
public:
    void alerta(const QString& mensagem) override { anotar(mensagem), emUso().alerta(mensagem); }
    void erro(const QString& mensagem) override { anotar(mensagem), emUso().erro(mensagem); }
    void erroComTitulo(const QString& titulo, const QString& mensagem) override
    {
        anotar(mensagem), emUso().erroComTitulo(titulo, mensagem);
    }
    void informacao(const QString& mensagem) override { anotar(mensagem), emUso().informacao(mensagem); }
    // The comma operator notes the text first; the box's answer is the value returned.
    bool confirmacao(const QString& mensagem) override { return anotar(mensagem), emUso().confirmacao(mensagem); }
    bool confirmacao(const QString& mensagem, int opcoes) override
    {
        return anotar(mensagem), emUso().confirmacao(mensagem, opcoes);
    }

private:
    static void anotar(const QString& mensagem)
    {
        // Only the window's thread writes the list; a box the observer itself shows is not noted twice.
        static bool anotando = false;
        // This skips the note when there is no observer, when a note is already running (a box the
        // observer opens comes back here), when there is no application, or when called off the
        // window's thread.
        if (!observador || anotando || !QCoreApplication::instance()
            || QThread::currentThread() != QCoreApplication::instance()->thread())
            return;
        // A plain static flag is enough, since only the window's thread gets past the check above.
        anotando = true;
        try {
            observador(mensagem);
        } catch (...) {
            // A note that could not be taken never keeps the box from showing.
        }
        anotando = false;
    }
};

Anotadas anotadas;

} // namespace

MessageBoxes::~MessageBoxes() = default;

void MessageBoxes::alerta(const QString& mensagem)
{
    escreve(QStringLiteral("Alerta"), mensagem);
}

void MessageBoxes::erro(const QString& mensagem)
{
    escreve(QStringLiteral("Erro"), mensagem);
}

void MessageBoxes::erroComTitulo(const QString& titulo, const QString& mensagem)
{
    escreve(titulo, mensagem);
}

void MessageBoxes::informacao(const QString& mensagem)
{
    escreve(QStringLiteral("Informação"), mensagem);
}

bool MessageBoxes::confirmacao(const QString& mensagem)
{
    // The question is echoed with the answer given, and No is returned.
    escreve(QStringLiteral("Confirmação"), mensagem + QStringLiteral(" [Não]"));
    return false;
}

bool MessageBoxes::confirmacao(const QString& mensagem, int)
{
    // The options are dropped here; a subclass may use them.
    return confirmacao(mensagem);
}

MessageBoxes& MessageBoxes::current() { return anotadas; }

void MessageBoxes::install(MessageBoxes* boxes)
{
    // With nullptr stored, emUso falls back to padrao.
    instaladas.store(boxes);
}

// An empty function makes anotar skip every note.
void MessageBoxes::observar(std::function<void(const QString&)> novo) { observador = std::move(novo); }
