#pragma once
#include "platform/dataset/RecordSet.h"
#include "reports/ModeloRelatorio.h"
#include "reports/RelatorioPreparado.h"

#include <initializer_list>
#include <utility>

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

// A client list (NOME, CIDADE) with the rows given, in that order.
inline void criarClientes(RecordSet& clientes, std::initializer_list<std::pair<const char*, const char*>> linhas)
{
    clientes.addField({"NOME", FieldType::String, 20});
    clientes.addField({"CIDADE", FieldType::String, 20});
    clientes.createDataSet();
    for (const auto& [nome, cidade] : linhas)
        clientes.appendRecord({QString::fromUtf8(nome), QString::fromUtf8(cidade)});
}

// Every text item of a laid-out report, its lines joined by a space.
inline QStringList textos(const RelatorioPreparado& r)
{
    QStringList t;
    for (const PaginaPreparada& p : r.paginas)
        for (const ItemPreparado& i : p.itens)
            t << i.linhas.join(u' ');
    return t;
}
