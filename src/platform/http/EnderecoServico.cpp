#include "platform/http/EnderecoServico.h"

#include <QStringList>

namespace {

struct Partes
{
    QString caminho, consulta;
};

Partes separar(const QString& endereco)
{
    const QString semFragmento = endereco.left(endereco.indexOf(QLatin1Char('#')) < 0
                                                   ? endereco.size()
                                                   : endereco.indexOf(QLatin1Char('#')));
    const qsizetype interrogacao = semFragmento.indexOf(QLatin1Char('?'));
    if (interrogacao < 0)
        return {semFragmento, {}};
    return {semFragmento.left(interrogacao), semFragmento.mid(interrogacao + 1)};
}

} // namespace

QString enderecoServico(const QString& base, const QString& caminho)
{
    const Partes b = separar(base.trimmed());
    const Partes c = separar(caminho);
    QString endereco = b.caminho;
    if (!endereco.endsWith(QLatin1Char('/')))
        endereco += QLatin1Char('/');
    endereco += c.caminho.startsWith(QLatin1Char('/')) ? c.caminho.mid(1) : c.caminho;
    QStringList consultas;
    for (const QString& consulta : {b.consulta, c.consulta})
        if (!consulta.isEmpty())
            consultas << consulta;
    if (!consultas.isEmpty())
        endereco += QLatin1Char('?') + consultas.join(QLatin1Char('&'));
    return endereco;
}
