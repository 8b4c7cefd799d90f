#include "reports/AmbienteScript.h"

#include "platform/dataset/RecordSet.h"
#include "platform/text/Win1252.h"
#include "reports/ERelatorio.h"
#include "reports/TextoExpressoes.h"

#include <QRegularExpression>

#include <exception>
#include <utility>

namespace {

// Made once per engine, after the functions offered to templates: it takes note of every property of the global
// object and of the built-in objects a script could change, and returns the function that puts them back as they
// were. A property added is deleted; one that cannot be (a "var" or a function declared at the top of a script) is
// left undefined; a changed or deleted one gets its original back. It answers false when something could not be
// undone, and the engine is then made again. It keeps its own references to the functions it uses, so a script
// that replaces them changes nothing here.
const char kRestauracao[] = R"((function () {
    var global = (function () { return this; })();
    var nomes = Object.getOwnPropertyNames, descritor = Object.getOwnPropertyDescriptor,
        definir = Object.defineProperty, criar = Object.create;
    var alvos = [global, Object, Object.prototype, Function.prototype, Array, Array.prototype, String,
                 String.prototype, Number, Number.prototype, Boolean.prototype, Date, Date.prototype, RegExp.prototype,
                 Math, JSON];
    var base = [];
    for (var i = 0; i < alvos.length; ++i) {
        var retrato = criar(null), n = nomes(alvos[i]);
        for (var k = 0; k < n.length; ++k)
            retrato[n[k]] = descritor(alvos[i], n[k]);
        base.push(retrato);
    }
    return function () {
        var limpo = true;
        for (var i = 0; i < alvos.length; ++i) {
            var o = alvos[i], antes = base[i], n = nomes(o);
            for (var k = 0; k < n.length; ++k) {
                var nome = n[k], original = antes[nome], agora = descritor(o, nome);
                if (original === undefined) {
                    if (delete o[nome])
                        continue;
                    if (o === global && agora.writable)
                        o[nome] = undefined;
                    else
                        limpo = false;
                } else if (original.value !== agora.value || original.get !== agora.get || original.set !== agora.set) {
                    try { definir(o, nome, original); } catch (e) { limpo = false; }
                }
            }
            for (var nome in antes)
                if (descritor(o, nome) === undefined)
                    try { definir(o, nome, antes[nome]); } catch (e) { limpo = false; }
        }
        return limpo;
    };
})())";

QJSValue valorDoCampo(QJSEngine& motor, const RecordSet& registros, const FieldDef& campo, bool temLinha)
{
    const QVariant v = temLinha ? registros.value(campo.name) : QVariant();
    switch (campo.type) {
    case FieldType::String:
    case FieldType::Memo:
        return QJSValue(v.toString());
    case FieldType::Blob:
        return QJSValue(fromWin1252(v.toByteArray()));
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
        return v.isNull() ? QJSValue(QJSValue::NullValue) : QJSValue(v.toDouble());
    case FieldType::Decimal:
        return v.isNull() ? QJSValue(QJSValue::NullValue) : QJSValue(v.value<Decimal>().toDouble());
    case FieldType::Boolean:
        return v.isNull() ? QJSValue(QJSValue::NullValue) : QJSValue(v.toBool());
    default:
        return v.isNull() ? QJSValue(QJSValue::NullValue) : motor.toScriptValue(v);
    }
}

// The names of the parameters in a declaration's list "xValor, xCaracter: String; xOutro: Integer".
QStringList parametrosDe(const QString& lista)
{
    QStringList nomes;
    for (const QString& grupo : lista.split(u';', Qt::SkipEmptyParts))
        for (const QString& nome : grupo.section(u':', 0, 0).split(u',', Qt::SkipEmptyParts))
            if (!nome.trimmed().isEmpty())
                nomes << nome.trimmed();
    return nomes;
}

} // namespace

AmbienteScript::AmbienteScript(std::chrono::milliseconds limite) : m_vigia(limite)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    criarMotor();
}

void AmbienteScript::criarMotor()
{
    m_compiladas.clear();
    m_restaurar = QJSValue();
    m_motor = std::make_unique<QJSEngine>();
    m_motor->installExtensions(QJSEngine::ConsoleExtension);
    m_motor->globalObject().setProperty(QStringLiteral("__relatorio"), m_motor->newQObject(this));
    m_motor->evaluate(QStringLiteral("function Linhas(dataset, campo) { return __relatorio.linhas(dataset, campo); }"));
    for (const QString& declaracao : std::as_const(m_declaracoes))
        m_motor->evaluate(declaracao);
    m_restaurar = m_motor->evaluate(QString::fromUtf8(kRestauracao));
    m_construtorFuncao = m_motor->globalObject().property(QStringLiteral("Function"));
    m_recriar = false;
}

void AmbienteScript::reiniciar()
{
    // Undoing what the last document changed costs a fraction of a new engine, and its compiled expressions stay.
    bool restaurado = false;
    if (!m_recriar && m_restaurar.isCallable() && m_compiladas.size() <= kMaximoCompiladas) {
        const QJSValue r = executar([this] { return m_restaurar.call(); });
        restaurado = r.isBool() && r.toBool();
    }
    if (!restaurado)
        criarMotor();
    m_vigia.iniciarDocumento();
}

AmbienteScript::~AmbienteScript() = default;

void AmbienteScript::registrarFuncao(const QString& declaracao, Funcao funcao)
{
    static const QRegularExpression forma(QStringLiteral(R"(^\s*function\s+(\w+)\s*\(([^)]*)\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(declaracao);
    if (!m.hasMatch())
        throw ERelatorio(QStringLiteral("Declaração de função inválida: \"%1\".").arg(declaracao));
    const QString nome = m.captured(1);
    const QString parametros = parametrosDe(m.captured(2)).join(QStringLiteral(", "));
    m_funcoes.insert(nome.toUpper(), std::move(funcao));
    const QString codigo =
        QStringLiteral("function %1(%2) { return __relatorio.chamarFuncao(\"%3\", Array.prototype.slice.call(arguments)); }")
            .arg(nome, parametros, nome.toUpper());
    executarScript(codigo, nome);
    m_declaracoes << codigo;
    m_recriar = true;   // the engine's record of its properties predates this function
}

void AmbienteScript::definirLeitorLinhas(std::function<QStringList(const QString&, const QString&)> leitor)
{
    m_leitorLinhas = std::move(leitor);
}

void AmbienteScript::definirValor(const QString& nome, const QJSValue& valor)
{
    m_motor->globalObject().setProperty(nome, valor);
}

void AmbienteScript::definirVariavel(const QString& nome, const QString& expressao)
{
    try {
        definirValor(nome, avaliar(literaisParaScript(expressao)));
    } catch (const ERelatorio& e) {
        throw ERelatorio(QStringLiteral("Erro de script no relatório, na variável %1: %2").arg(nome, e.message()));
    }
}

void AmbienteScript::definirLinha(const QString& nome, const RecordSet& registros)
{
    QJSValue objeto = m_motor->globalObject().property(nome);
    if (!objeto.isObject()) {
        objeto = m_motor->newObject();
        definirValor(nome, objeto);
    }
    // At its end a dataset still shows its last row, as the report leaves it.
    const bool temLinha = registros.isActive() && !registros.isEmpty();
    for (const FieldDef& campo : registros.fieldDefs())
        if (campo.type != FieldType::DataSet)
            objeto.setProperty(campo.name, valorDoCampo(*m_motor, registros, campo, temLinha));
}

void AmbienteScript::definirSemLinha(const QString& nome)
{
    definirValor(nome, m_motor->newObject());
}

void AmbienteScript::executarScript(const QString& codigo, const QString& origem)
{
    const QJSValue r = executar([&] { return m_motor->evaluate(codigo, origem); });
    if (r.isError())
        throw ERelatorio(QStringLiteral("Erro de script no relatório, em %1: %2").arg(origem, mensagemDe(r)));
}

QJSValue AmbienteScript::compilar(const QString& expressao)
{
    // The engine's own Function constructor parses what it is given as the body of one function and nothing else,
    // so nothing runs while an expression is compiled, and it runs under the watch like any evaluation. Put once
    // between parentheses and once between brackets, a text that closes the one to write more after it breaks the
    // other: only a text that is one whole expression passes both.
    QJSValue funcao;
    for (const auto& [abre, fecha] : {std::pair(QLatin1String("return ("), QLatin1String("\n);")),
                                      std::pair(QLatin1String("return ["), QLatin1String("\n];"))}) {
        const QString corpo = abre + expressao + fecha;
        const QJSValue r = executar([&] { return m_construtorFuncao.callAsConstructor({corpo}); });
        if (r.errorType() == QJSValue::SyntaxError)
            throw ERelatorio(QStringLiteral("\"%1\" não é uma expressão (erro de sintaxe, ou mais que uma expressão)")
                                 .arg(expressao.size() > 200 ? expressao.left(200) + QStringLiteral("...") : expressao));
        if (r.isError())
            throw ERelatorio(mensagemDe(r));
        if (funcao.isUndefined())
            funcao = r;
    }
    return funcao;
}

QJSValue AmbienteScript::avaliar(const QString& expressao)
{
    auto it = m_compiladas.constFind(expressao);
    if (it == m_compiladas.constEnd())
        it = m_compiladas.insert(expressao, compilar(expressao));
    const QJSValue r = executar([&] { return it->call(); });
    if (r.isError())
        throw ERelatorio(mensagemDe(r));
    return r;
}

QJSValue AmbienteScript::executar(const std::function<QJSValue()>& avaliacao)
{
    m_vigia.inicio(m_motor.get());
    QJSValue r;
    try {
        r = avaliacao();
    } catch (...) {
        m_vigia.fim();
        throw;
    }
    const VigiaScript::Interrupcao interrupcao = m_vigia.fim();
    // An interrupted script may have left the engine full of its data: the next document gets a new one.
    m_recriar = m_recriar || interrupcao != VigiaScript::Interrupcao::Nenhuma;
    switch (interrupcao) {
    case VigiaScript::Interrupcao::Nenhuma:
        return r;
    case VigiaScript::Interrupcao::Tempo:
        return m_motor->newErrorObject(QJSValue::GenericError,
                                       QStringLiteral("o script não terminou em %1 s e foi interrompido")
                                           .arg(double(m_vigia.limite().count()) / 1000));
    case VigiaScript::Interrupcao::Memoria:
        return m_motor->newErrorObject(QJSValue::GenericError,
                                       QStringLiteral("o script passou de %1 MiB de memória e foi interrompido")
                                           .arg(m_vigia.limiteMemoria() / (1024 * 1024)));
    case VigiaScript::Interrupcao::Encerramento:
        break;
    }
    return m_motor->newErrorObject(QJSValue::GenericError, mensagemEncerramento());
}

bool AmbienteScript::avaliarCondicao(const QString& expressao)
{
    return expressao.isEmpty() || avaliar(expressao).toBool();
}

QString AmbienteScript::avaliarComoTexto(const QString& expressao)
{
    const QJSValue v = avaliar(expressao);
    return v.isNull() || v.isUndefined() ? QString() : v.toString();
}

QJSValue AmbienteScript::chamarFuncao(const QString& nome, const QJSValue& argumentos)
{
    const auto it = m_funcoes.constFind(nome);
    if (it == m_funcoes.constEnd()) {
        m_motor->throwError(QStringLiteral("função desconhecida ") + nome);
        return {};
    }
    QVariantList lista;
    const int n = argumentos.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < n; ++i)
        lista << argumentos.property(quint32(i)).toVariant();
    try {
        return m_motor->toScriptValue((*it)(nome, lista));
    } catch (const std::exception& e) {
        // The script sees an exception of its own; the evaluation that called it reports it with its origin.
        m_motor->throwError(QStringLiteral("%1: %2").arg(nome, QString::fromUtf8(e.what())));
        return {};
    }
}

QJSValue AmbienteScript::linhas(const QString& dataset, const QString& campo)
{
    try {
        const QStringList valores = m_leitorLinhas ? m_leitorLinhas(dataset, campo) : QStringList();
        return m_motor->toScriptValue(valores);
    } catch (const std::exception& e) {
        m_motor->throwError(QString::fromUtf8(e.what()));
        return {};
    }
}

QString AmbienteScript::mensagemDe(const QJSValue& erro) const
{
    const int linha = erro.property(QStringLiteral("lineNumber")).toInt();
    QString texto = erro.property(QStringLiteral("message")).toString();
    if (texto.isEmpty())
        texto = erro.toString();
    if (linha > 1)
        texto += QStringLiteral(" (linha %1)").arg(linha);
    return texto;
}
