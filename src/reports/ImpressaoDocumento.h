#pragma once
#include <QString>
#include <QVariantMap>

// What the check screen hands the document printing for the order it completed: plain values, no screen.
struct DocumentoPedido {
    QVariantMap pedido;          // the order statement's current row, column name -> value
    int codRelatorio = 0;        // the screen's configured report (0: its standard one)
    QString gerarDupXmlAVista;   // the screen's setting for cash-sale duplicates
};

// Builds and prints the invoice document of an order (the report module provides it).
class ImpressaoDocumento
{
public:
    virtual ~ImpressaoDocumento() = default;
    virtual void imprimir(const DocumentoPedido& documento) = 0;
};
