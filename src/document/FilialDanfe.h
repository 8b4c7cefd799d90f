#pragma once

#include <QString>

class Connection;

// The columns of the invoice's branch row (table FILIAL) that the DANFE uses.
struct DadosFilialDanfe {
    QString dirNFe;        // EMISNOTA_DIR_NFE_FI: folder of the branch's NF-e XML files
    QString homepage;      // HOMEPAGE_FI
    QString email;         // EMAIL_FI
    QString arqLogo;       // ARQ_LOGO_FI: path of the logo picture
    QString complemento;   // COMPLEMENTO_FI

    // Reads the branch row; a branch that is not there gives empty values. Database errors go to the caller.
    static DadosFilialDanfe carregar(Connection& conexao, int filial);
};
