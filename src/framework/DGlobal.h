#pragma once
#include "framework/KSConfigPesq.h"
#include "framework/KSImageList.h"
#include "platform/db/Query.h"

#include <QObject>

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

private:
    void FormCreate();
};

// The module while it exists; set before its creation handler runs.
extern TDmGlobal* DmGlobal;
