#pragma once
#include <QString>

// The standard message boxes, shown through MessageBoxes::current(): warning "Alerta", error "Erro", information
// "Informação", each with an OK button.
void exibeAlerta(const QString& mensagem);
void exibeErro(const QString& mensagem);
void exibeInformacao(const QString& mensagem);

// The yes/no question "Confirmação"; `opcoes` are the box options of MessageBoxes (MessageBoxes::PadraoNao makes
// No the default answer). True only when the answer is Yes.
bool confirma(const QString& mensagem, int opcoes = 0);
