#pragma once
#include "startup/DiretorioRegistros.h"

#include <QList>
#include <QString>

// Client of the database directory server: asks it for the installation's companies and their databases.
class TVekConnection
{
public:
    // The system name and the system key: the directory's basic-authentication credentials.
    static constexpr const char* kUsuario = "vek";
    static constexpr const char* kChaveSistema = "a7e41b09c2d85f36e0b97a4c15d2f8e3";
    static constexpr int kTempoLeituraMs = 5000;
    static constexpr const char* kCaminhoLista = "/services/rest/TAccessMethods/ListDatabases";

    // A host name, optionally followed by a colon and a port; no port, or one that is not an integer, gives 8080.
    void setHost(const QString& endereco);
    const QString& Host() const { return m_host; }
    int Port() const { return m_port; }
    QString BaseUrl() const;   // http://Host:Port, no trailing slash

    // Answers arrive scrambled and compressed.
    bool Encrypt = true;

    // Asks the server for the list. Never fails: on any failure Companies is empty and UltimoErro says why.
    void RefreshDatabases();
    const TInfoList& Companies() const { return m_companies; }
    int CompanyCount() const { return int(m_companies.size()); }
    const TCompanyInfo& Company(int indice) const { return *m_companies.at(std::size_t(indice)); }
    // Why the last refresh left Companies empty; empty after a success.
    const QString& UltimoErro() const { return m_ultimoErro; }

    // The company's entries of the kind whose Parent is `parent` (0 or less: any), in order.
    static QList<const TDatabaseInfo*> FindDatabases(const TCompanyInfo& company, TDatabaseKind kind, int parent);
    // The first of those; with `widen`, when there is none, the first of the kind whatever its Parent.
    static const TDatabaseInfo* FindDatabase(const TCompanyInfo& company, TDatabaseKind kind, int parent, bool widen);

    // The choice dialog over every company's entries of the kind; sets Selected and returns true on "Entrar".
    bool SelectDatabase(TDatabaseKind kind);
    // The database chosen at start-up (an entry of Companies; cleared by RefreshDatabases).
    const TDatabaseInfo* Selected = nullptr;

private:
    QString m_host;
    int m_port = 8080;
    TInfoList m_companies;
    QString m_ultimoErro;
};
