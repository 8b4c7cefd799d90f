#pragma once
#include <QString>

#include <stdexcept>

// An amount that cannot be written in words: negative, not a number, or beyond the quadrillions.
class EValorPorExtenso : public std::invalid_argument {
public:
    explicit EValorPorExtenso(const QString& mensagem);
    QString message() const;
};

// The amount in Portuguese words, capitalised word by word, rounded to the cent. `modo` "M" (exactly) writes the
// currency names ("Reais", "Centavos"); any other mode leaves them out but keeps their spaces. The text is returned
// as built, leading space included: " Um Mil e Duzentos Reais". Throws EValorPorExtenso for a negative amount, one
// of more than eighteen integer digits, or a value that is not a finite number.
QString ValorPorExtenso(const QString& modo, double valor);
