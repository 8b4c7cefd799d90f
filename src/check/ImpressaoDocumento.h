#pragma once

class TelaConferencia;

// Builds and prints the invoice document of the current order (the report module provides it).
class ImpressaoDocumento
{
public:
    virtual ~ImpressaoDocumento() = default;
    virtual void imprimir(TelaConferencia& tela) = 0;
};
