#pragma once

class Query;
class TelaConferencia;

// Builds and prints the invoice document of an order row of the order statement (the report module provides it).
class ImpressaoDocumento
{
public:
    virtual ~ImpressaoDocumento() = default;
    virtual void imprimir(TelaConferencia& tela, const Query& pedido) = 0;
};
