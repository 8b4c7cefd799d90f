#pragma once
#include "reports/VigiaScript.h"

#include <QHash>
#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>

class RecordSet;

// The script side of a report: one JavaScript engine holding the datasets (an object per engine name whose
// properties are the fields of the current row), the report variables, the counters and the functions offered to
// templates. Expressions are compiled once and kept; a text that is not exactly one expression is refused. Every script failure raises ERelatorio (expressions with the
// script's message alone, for the caller to say where it happened); nothing is ever shown to the operator from here.
// An evaluation or compilation that runs past the time limit, a document whose scripts grow the process past the
// memory limit, or one that goes on when the program is asked to end, is interrupted and fails like any other.
class AmbienteScript : public QObject {
    Q_OBJECT
public:
    // A function offered to templates, called with its name in upper case and its arguments.
    using Funcao = std::function<QVariant(const QString& nome, const QVariantList& argumentos)>;

    static constexpr std::chrono::milliseconds kLimitePadrao{5000};

    explicit AmbienteScript(std::chrono::milliseconds limite = kLimitePadrao);
    ~AmbienteScript() override;

    // A new document: forgets every global a template or a document left behind, and whatever it changed in the built-in objects:
    // the engine is put back as it was made, with the functions registered so far (a global that cannot be deleted
    // stays undefined). When that cannot be done, after an interrupted script, or past kMaximoCompiladas
    // expressions kept, a new engine is made instead. The document's memory budget starts here.
    void reiniciar();
    static constexpr qsizetype kMaximoCompiladas = 5000;
    void definirLimite(std::chrono::milliseconds limite) { m_vigia.definirLimite(limite); }

    // Declares a function under its declaration ("function Extenso(xValor: Currency): string"): the name and the
    // parameter names are taken from it.
    void registrarFuncao(const QString& declaracao, Funcao funcao);

    // The rows of a dataset for the function Linhas(dataset, campo): every value of the field, in order.
    void definirLeitorLinhas(std::function<QStringList(const QString& dataset, const QString& campo)> leitor);

    void definirValor(const QString& nome, const QJSValue& valor);
    void definirNumero(const QString& nome, double valor) { definirValor(nome, QJSValue(valor)); }
    // A variable whose value is an expression ('texto' literals as the report module writes them).
    void definirVariavel(const QString& nome, const QString& expressao);

    // The dataset object `nome` shows the current row of `registros` (every field empty when it has no row).
    void definirLinha(const QString& nome, const RecordSet& registros);
    // The dataset object `nome` exists without fields (a nested dataset whose master has no row).
    void definirSemLinha(const QString& nome);

    void executarScript(const QString& codigo, const QString& origem);
    QJSValue avaliar(const QString& expressao);
    bool avaliarCondicao(const QString& expressao);   // an empty condition is true
    QString avaliarComoTexto(const QString& expressao);   // null and undefined give ""

    Q_INVOKABLE QJSValue chamarFuncao(const QString& nome, const QJSValue& argumentos);
    Q_INVOKABLE QJSValue linhas(const QString& dataset, const QString& campo);

private:
    QString mensagemDe(const QJSValue& erro) const;
    QJSValue compilar(const QString& expressao);
    QJSValue executar(const std::function<QJSValue()>& avaliacao);
    void criarMotor();

    VigiaScript m_vigia;
    std::unique_ptr<QJSEngine> m_motor;
    QStringList m_declaracoes;   // the script side of the registered functions
    QHash<QString, QJSValue> m_compiladas;
    QJSValue m_restaurar;          // puts the engine's properties back as they were made
    QJSValue m_construtorFuncao;   // the engine's Function, whatever a template does to the global of that name
    bool m_recriar = false;        // the next document needs a new engine
    QHash<QString, Funcao> m_funcoes;
    std::function<QStringList(const QString&, const QString&)> m_leitorLinhas;
};
