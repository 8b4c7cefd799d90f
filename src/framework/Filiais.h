#pragma once
#include <QStringList>

// The branch rules of screens and branch-code fields.

// Whether a screen may work with branch data: a user without branch restriction always may; a restricted one needs
// at least one branch field whose trimmed text is neither empty nor "0".
bool filiaisPreenchidas(const QStringList& filiaisUsuario, const QStringList& textosCamposFilial);

inline const QString MensagemFilialObrigatoria = QStringLiteral("Obrigatório preenchimento do(s) campo(s) Filial.");

// How a branch-code field looks after being left.
enum class SituacaoFilial {
    Neutra,        // empty, or nothing to check against: normal colours
    Autorizada,    // green
    Recusada,      // red with white text; the focus stays and "Filial inválida." is shown
};

SituacaoFilial situacaoFilial(const QString& texto, const QStringList& autorizadas);

inline const QString MensagemFilialInvalida = QStringLiteral("Filial inválida.");

// The field's number: 0 when the text is not one.
int valorFilial(const QString& texto);
