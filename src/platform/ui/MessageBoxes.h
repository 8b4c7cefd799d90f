#pragma once
#include <QString>

#include <functional>

// A question that was closed without an answer: the program was asked to end (SIGTERM, Ctrl+C) while it was open.
// There is no answer to act on, so the work that asked stops there with nothing recorded and the next start asks
// again; the handler that ran it lets it go (executarMostrandoErro), since the program is ending. Deliberately not a
// std::exception, so no error box on the way catches it.
struct PerguntaSemResposta
{
};

// The standard message boxes ("Alerta", "Erro", "Informação", "Confirmação") behind a replaceable object, so code
// that runs without a screen (tests, command-line modes) never opens a dialog. The default writes the messages to
// standard error and answers No to every question; the program installs the widget boxes at start-up.
class MessageBoxes {
public:
    // Options of a yes/no question: the numbers of the Windows message box, so callers keep the flags they know.
    enum Opcoes { PadraoSim = 0x000, PadraoNao = 0x100 };

    virtual ~MessageBoxes();

    virtual void alerta(const QString& mensagem);
    virtual void erro(const QString& mensagem);
    // An error box under another caption than "Erro".
    virtual void erroComTitulo(const QString& titulo, const QString& mensagem);
    virtual void informacao(const QString& mensagem);
    // True only when the answer is Yes. Throws PerguntaSemResposta when the box closed unanswered.
    virtual bool confirmacao(const QString& mensagem);
    // The same with box options (Opcoes); the default ignores them and asks confirmacao(mensagem).
    virtual bool confirmacao(const QString& mensagem, int opcoes);

    // The boxes in use: the last installed, or the standard-error default.
    static MessageBoxes& current();
    // Makes `boxes` the boxes in use (not owned: it must outlive its use); nullptr restores the default.
    static void install(MessageBoxes* boxes);
    // Every text a box of the window's thread shows is also handed to `observador` (one at a time; an empty function
    // stops it): the check screen keeps it in its message list, where it stays after the box is gone.
    static void observar(std::function<void(const QString&)> observador);
};
