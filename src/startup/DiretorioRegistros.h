#pragma once
#include <QString>

#include <memory>
#include <vector>

// Role of a database in the directory, from the one-letter "type" (exact match; anything else is dkG).
enum TDatabaseKind { dkG = 0, dkA = 1, dkO = 2, dkC = 3, dkF = 4, dkX = 5 };
TDatabaseKind tipoDoBanco(const QString& letra);

struct TCompanyInfo;

// One database entry of a company.
struct TDatabaseInfo
{
    int Id = 0;
    QString Host;          // connection path, as the database client takes it
    QString Password;
    TDatabaseKind Kind = dkG;
    QString Description;   // what the choice dialog shows
    int Parent = 0;        // a related entry's Id; 0 or less: none
    const TCompanyInfo* Company = nullptr;
};
using TDatabaseInfoArray = std::vector<TDatabaseInfo>;

struct TCompanyInfo
{
    int Code = 0;
    QString Name;
    TDatabaseInfoArray Databases;
};
// Companies live on the heap so the entries' Company references stay put.
using TInfoList = std::vector<std::unique_ptr<TCompanyInfo>>;
