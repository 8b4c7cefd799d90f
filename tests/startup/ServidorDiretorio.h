#pragma once
#include "startup/Diretorio.h"
#include "startup/DiretorioCodificacao.h"
#include "startup/SelecaoBanco.h"
#include "support/HttpTestServer.h"

// A database directory server on 127.0.0.1: basic authentication with the station's credentials, the list at its
// path, scrambled as the sites serve it.
class ServidorDiretorio : public HttpTestServer
{
public:
    ServidorDiretorio()
    {
        requireBasicAuth(TVekConnection::kUsuario, TVekConnection::kChaveSistema);
    }
    void servir(const QByteArray& json, int inicio = 0) { servirCorpo(codificarDiretorio(json, inicio)); }
    void servirCorpo(const QByteArray& corpo, int status = 200, int atrasoMs = 0)
    {
        setResponse(TVekConnection::kCaminhoLista, {status, corpo, "application/octet-stream", atrasoMs});
    }
    QString endereco() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
};

// One database entry of the directory's JSON.
inline QByteArray bancoJson(int id, const char* tipo, const char* host, const char* descricao, int pai = 0)
{
    return QStringLiteral(R"({"id":%1,"host":"%2","password":"senha%1","type":"%3","description":"%4","parent":%5})")
        .arg(id).arg(QString::fromUtf8(host), QString::fromUtf8(tipo), QString::fromUtf8(descricao)).arg(pai)
        .toUtf8();
}

// A company of the directory's JSON with its entries.
inline QByteArray empresaJson(int codigo, const QList<QByteArray>& bancos)
{
    return QStringLiteral(R"({"codigo":%1,"nome":"Empresa %1","bancos":[%2]})")
        .arg(codigo).arg(QString::fromUtf8(bancos.join(','))).toUtf8();
}

inline QByteArray listaJson(const QList<QByteArray>& empresas)
{
    return '[' + empresas.join(',') + ']';
}

// Installs, for its lifetime, a choice dialog that records what it was shown and answers as told.
class DialogoGravado
{
public:
    DialogoGravado()
    {
        mostrados.clear();
        escolha = 0;
        instalarDialogoSelecionarBanco(&DialogoGravado::executar);
    }
    ~DialogoGravado() { instalarDialogoSelecionarBanco(nullptr); }

    static inline QList<QStringList> mostrados;   // the items of every showing
    static inline int escolha = 0;                // the item chosen; -1 cancels

private:
    static bool executar(ModeloSelecionarBanco& modelo)
    {
        mostrados << modelo.itens();
        if (escolha < 0)
            return false;
        modelo.escolher(escolha);
        return true;
    }
};
