#pragma once
#include "framework/KSConfigPesq.h"
#include "framework/KSImageList.h"
#include "platform/db/Query.h"

#include <QObject>

class RecordSet;

// The global data module, created first at start-up: the shared button pictures, the registry of search screens
// for lookup edits and the statements of the activity log. Creating it brings the system object into being; when
// that fails the error is shown, the registry stays empty and the pictures are there all the same.
class TDmGlobal : public QObject
{
    Q_OBJECT
public:
    explicit TDmGlobal(QObject* parent = nullptr);
    ~TDmGlobal() override;

    TKSImageList imPadrao;
    TKSConfigPesq ksConfigPesquisa;
    Query stpGravarLog;            // the log procedure "GRAVALOG", one entry per execution
    Query sqlCampoChavePrimaria;   // primary-key columns of the table named :NOME_TABELA

    // One log entry by the current user at the server's time, on the system object's connection; key, field and
    // values cut to 30, 30 and 100 characters, the table to 25.
    void WriteLog(const QString& chave, const QString& tabela, const QString& campo, const QString& valorAnterior,
                  const QString& valorAtual);
    // Entries for every pending change of the record set, called after the last post and before the changes are
    // applied. Nothing pending: nothing written. A failing entry is thrown: the caller then applies nothing.
    void LogChanges(const QString& tabela, const RecordSet& conjunto);

private:
    void FormCreate();
    QStringList chavePrimaria(const QString& tabela);
};

// The module while it exists; set before its creation handler runs.
extern TDmGlobal* DmGlobal;
