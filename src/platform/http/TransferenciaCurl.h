#pragma once
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

typedef void CURL;

// The exchange with a server could not be completed: refused, name unknown, a time limit passed, an answer too
// large, a login refused. The message is the operator's text; the address in it has its secrets hidden
// (urlParaMensagem).
class ErroRede : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The limits of every exchange: connecting by `conexaoMs`, each pause in which no byte moves by `paradoMs`, the
// whole exchange by `totalMs` (0: no limit, for a mail session that stays open). Once everything was sent and the
// protocol gives the server longer for its answer (a mail server checks a message before taking it), the wait for
// that answer is bounded by `respostaFinalMs` instead, and `aoAguardar` hears of it every `paradoMs` with the
// seconds waited so far (called on the thread that runs the exchange).
struct LimitesRede
{
    int conexaoMs = 5000;
    int paradoMs = 5000;
    int totalMs = 60000;
    int respostaFinalMs = 0;
    std::function<void(int segundos)> aoAguardar;
};

// One libcurl handle set up the way every exchange of the program is (HTTP requests and SMTP sessions alike): no
// signals, the limits above watched the same way, errors as one kind of message. The handle keeps its connection
// between exchanges.
class TransferenciaCurl
{
public:
    // `endereco` is the address that messages name (secrets hidden when shown).
    explicit TransferenciaCurl(const QString& endereco);
    ~TransferenciaCurl();
    TransferenciaCurl(const TransferenciaCurl&) = delete;
    TransferenciaCurl& operator=(const TransferenciaCurl&) = delete;

    // Clears the options of the last exchange (the connection stays) and sets the common ones with these limits;
    // the caller then sets what its protocol needs on handle().
    void preparar(const LimitesRede& limites);
    CURL* handle() const;
    // For a callback that ends the exchange for a reason of its own (an answer too large, a file that cannot be
    // read): the message executar throws.
    void parar(const QString& motivo);
    // For the callback that hands over what is sent: everything went out, and the server's final answer is due
    // (LimitesRede::respostaFinalMs).
    void aguardarRespostaFinal();
    // Runs the exchange; throws ErroRede with the reason. `segredo` (a password) never shows in the message. The
    // program asked to end (platform/runtime/Encerramento.h) ends the exchange within a second.
    void executar(const QString& segredo = {});

private:
    struct Estado;
    QString m_endereco;
    std::unique_ptr<Estado> m_estado;
};
