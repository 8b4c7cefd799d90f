#pragma once
#include "reports/ModeloRelatorio.h"

// Small templates for the report module's tests: a one-line text object and a band of objects.
inline ObjetoModelo texto(const QString& nome, const QString& conteudo, double y = 0)
{
    ObjetoModelo o;
    o.nome = nome;
    o.texto = conteudo;
    o.y = y;
    o.largura = 180;
    o.altura = 5;
    o.quebraLinha = false;
    return o;
}

inline BandaModelo banda(TipoBanda tipo, const QString& nome, std::vector<ObjetoModelo> objetos, const QString& dataset = {})
{
    BandaModelo b;
    b.tipo = tipo;
    b.nome = nome;
    b.altura = 6;
    b.dataset = dataset;
    b.objetos = std::move(objetos);
    return b;
}
