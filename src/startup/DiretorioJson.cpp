/*
 * Parses the directory JSON into companies that own their database entries. Each company and each
 * entry is read through Objeto, which carries a place label into every error text. The first
 * missing key or value of the wrong kind throws, so the caller never gets a partial list. Each
 * entry keeps a pointer back to its heap-allocated company.
 */
#include "startup/DiretorioJson.h"

#include "startup/EDiretorioError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// The keys of one JSON object, read with the place they come from for the error texts.
class Objeto
{
public:
    // The label starts with an article, such as "a empresa 2", so the messages' "n" and "d"
    // prefixes read "na empresa 2" and "do banco 1 da empresa 2".
    Objeto(const QJsonValue& valor, QString onde) : m_onde(std::move(onde))
    {
        if (!valor.isObject())
            throw EDiretorioError(QStringLiteral("Na resposta, %1 não é um objeto JSON.").arg(m_onde));
        m_objeto = valor.toObject();
    }

    int inteiro(const QString& chave) const
    {
        const QJsonValue v = valor(chave);
        // Only JSON numbers with no fraction inside int range pass: 3.0 gives 3, while 3.5, "3"
        // and numbers beyond 2^31 throw.
        const double d = v.toDouble();
        if (!v.isDouble() || d != std::floor(d) || d < std::numeric_limits<int>::min()
            || d > std::numeric_limits<int>::max())
            throw tipoErrado(chave, QStringLiteral("um número inteiro"));
        return int(d);
    }
    QString texto(const QString& chave) const
    {
        const QJsonValue v = valor(chave);
        if (!v.isString())
            throw tipoErrado(chave, QStringLiteral("um texto"));
        return v.toString();
    }
    QJsonArray lista(const QString& chave) const
    {
        const QJsonValue v = valor(chave);
        if (!v.isArray())
            throw tipoErrado(chave, QStringLiteral("uma lista"));
        return v.toArray();
    }

private:
    QJsonValue valor(const QString& chave) const
    {
        // A key that is present with a null value passes here and fails the type check instead.
        if (!m_objeto.contains(chave))
            throw EDiretorioError(QStringLiteral("Falta a chave \"%1\" n%2.").arg(chave, m_onde));
        return m_objeto.value(chave);
    }
    EDiretorioError tipoErrado(const QString& chave, const QString& tipo) const
    {
        return EDiretorioError(QStringLiteral("A chave \"%1\" d%2 não é %3.").arg(chave, m_onde, tipo));
    }

    QString m_onde;
    QJsonObject m_objeto;
};

} // namespace

TDatabaseKind tipoDoBanco(const QString& letra)
{
    static const QString letras = QStringLiteral("GAOCFX");
    // The letter's index in the string is the enum value: "C" is index 3, dkC; an empty, unknown
    // or longer text gives dkG.
    const qsizetype i = letra.size() == 1 ? letras.indexOf(letra[0]) : -1;
    return i < 0 ? dkG : TDatabaseKind(i);
}

TInfoList lerEmpresasDiretorio(const QByteArray& texto)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw EDiretorioError(QStringLiteral("A resposta não é JSON válido: %1 (posição %2).")
                                  .arg(erro.errorString()).arg(erro.offset));
    if (!documento.isArray())
        throw EDiretorioError(QStringLiteral("A resposta não é uma lista JSON de empresas."));

    TInfoList empresas;
    const QJsonArray lista = documento.array();
    for (qsizetype e = 0; e < lista.size(); ++e) {
        // Positions in the messages count from 1.
        const Objeto json(lista[e], QStringLiteral("a empresa %1").arg(e + 1));
        auto empresa = std::make_unique<TCompanyInfo>();
        empresa->Code = json.inteiro(QStringLiteral("codigo"));
        empresa->Name = json.texto(QStringLiteral("nome"));
        const QJsonArray bancos = json.lista(QStringLiteral("bancos"));
        for (qsizetype b = 0; b < bancos.size(); ++b) {
            const Objeto jb(bancos[b], QStringLiteral("o banco %1 da empresa %2").arg(b + 1).arg(e + 1));
            TDatabaseInfo banco;
            banco.Id = jb.inteiro(QStringLiteral("id"));
            banco.Host = jb.texto(QStringLiteral("host"));
            banco.Password = jb.texto(QStringLiteral("password"));
            banco.Kind = tipoDoBanco(jb.texto(QStringLiteral("type")));
            banco.Description = jb.texto(QStringLiteral("description"));
            banco.Parent = jb.inteiro(QStringLiteral("parent"));
            // The company is on the heap, so this pointer stays valid after the unique_ptr moves
            // into the list.
            banco.Company = empresa.get();
            empresa->Databases.push_back(std::move(banco));
        }
        empresas.push_back(std::move(empresa));
    }
    return empresas;
}
