/*
 * Reads the branch row by its number and copies five of its columns into a DadosFilialDanfe; when
 * no row matches, every value stays empty.
 */
#include "document/FilialDanfe.h"

#include "platform/dataset/FieldText.h"
#include "platform/db/Query.h"

DadosFilialDanfe DadosFilialDanfe::carregar(Connection& conexao, int filial)
{
    Query cdsFilial(&conexao);
    // The branch number is an integer, so writing it into the statement is safe.
    cdsFilial.setSql(QStringLiteral("select * from filial where cod_fi = ") + QString::number(filial));
    cdsFilial.open();

    DadosFilialDanfe d;
    if (cdsFilial.isEmpty())
        return d;
    // Looks each column up by name, so a column the table lacks reads as empty text instead of
    // failing.
    const auto coluna = [&cdsFilial](const char* nome) {
        const int i = cdsFilial.fieldIndex(QString::fromLatin1(nome));
        return i < 0 ? QString() : valueText(cdsFilial.value(i));
    };
    d.dirNFe = coluna("EMISNOTA_DIR_NFE_FI");
    d.homepage = coluna("HOMEPAGE_FI");
    d.email = coluna("EMAIL_FI");
    d.arqLogo = coluna("ARQ_LOGO_FI");
    d.complemento = coluna("COMPLEMENTO_FI");
    return d;
}
