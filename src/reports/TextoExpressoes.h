#pragma once
#include <QString>
#include <QVector>

// A template text cut into its literal parts and its expressions: "Nº [frxDBDataset1.NUMNOTA]" is the literal
// "Nº " and the expression "frxDBDataset1.NUMNOTA". Brackets inside an expression nest, and brackets inside its
// quoted strings do not count; a "[" without its "]" is literal text.
struct TextoExpressoes {
    struct Parte {
        bool expressao = false;
        QString texto;
    };
    QVector<Parte> partes;

    static TextoExpressoes interpretar(const QString& texto);
    bool constante() const;   // no expression at all
};

// A variable value as the report module writes it, with string literals in single quotes and inner quotes doubled
// ('D''Ávila'), turned into the script's own syntax. Everything outside the quotes is kept as it is.
QString literaisParaScript(const QString& expressao);
