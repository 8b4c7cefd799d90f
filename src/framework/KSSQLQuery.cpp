#include "framework/KSSQLQuery.h"

#include "platform/db/SqlParameters.h"

namespace {

const QString kQuebra = QStringLiteral("\n");
const QString kMarcadorWhere = QStringLiteral("\u00B4WHERE\u00B4");
const QString kRecuoCriterio = QStringLiteral("       ");

// Every "[name]" of the text that names a placeholder replaced by its value, in one pass over the text as written:
// a value is never read again, so a search text holding "[OTHER]" stays that text. Inside a quoted literal or
// identifier the value continues what the template opened, its quotes doubled, so that it stays one literal or one
// name; the runs are those the engine sees, so a quote in a comment or an identifier changes nothing.
QString preencher(const QString& texto, const TStringParams& valores)
{
    QString saida;
    saida.reserve(texto.size());
    percorrerSql(texto, [&](TrechoSql tipo, qsizetype inicio, qsizetype fim) {
        const QStringView trecho = QStringView(texto).mid(inicio, fim - inicio);
        qsizetype copiado = 0;
        for (qsizetype abre = trecho.indexOf(u'['); abre >= 0; abre = trecho.indexOf(u'[', abre + 1)) {
            const qsizetype fecha = trecho.indexOf(u']', abre + 1);
            if (fecha < 0)
                break;
            const QStringView nome = trecho.mid(abre + 1, fecha - abre - 1);
            const TStringParam* param = nullptr;
            for (int i = 0; i < valores.Count() && !param; ++i)
                if (valores.Items(i).Name == nome)
                    param = &valores.Items(i);
            if (!param)
                continue;
            QString valor = param->Value;
            if (tipo == TrechoSql::Literal) {
                const QString literal = literalSql(valor);
                valor = literal.mid(1, literal.size() - 2);
            } else if (tipo == TrechoSql::Identificador) {
                valor.replace(u'"', QStringLiteral("\"\""));
            }
            saida += trecho.mid(copiado, abre - copiado);
            saida += valor;
            copiado = fecha + 1;
            abre = fecha;
        }
        saida += trecho.mid(copiado);
    });
    return saida;
}

// The first occurrence of the word starts a line of its own.
QString iniciarLinha(QString texto, const QString& palavra, Qt::CaseSensitivity caso)
{
    const qsizetype pos = texto.indexOf(palavra, 0, caso);
    if (pos > 0 && texto[pos - 1] != u'\n')
        texto.insert(pos, kQuebra);
    return texto;
}

int primeiraLinhaCom(const QStringList& linhas, const QString& palavra)
{
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(palavra, Qt::CaseInsensitive))
            return i;
    return -1;
}

// Where the criteria go: the line after the WHERE (marker or word), or after a WHERE line added before GROUP BY,
// ORDER BY or at the end.
int pontoDeInsercao(QStringList& linhas)
{
    const QString texto = linhas.join(kQuebra);
    if (texto.contains(kMarcadorWhere, Qt::CaseInsensitive)) {
        linhas = iniciarLinha(texto, kMarcadorWhere, Qt::CaseInsensitive).split(kQuebra);
        const int ponto = primeiraLinhaCom(linhas, kMarcadorWhere) + 1;
        for (QString& linha : linhas)
            linha.replace(kMarcadorWhere, QStringLiteral("WHERE"), Qt::CaseInsensitive);
        return ponto;
    }
    if (texto.contains(QStringLiteral("WHERE")))
        return primeiraLinhaCom(linhas, QStringLiteral("WHERE")) + 1;
    int antes = primeiraLinhaCom(linhas, QStringLiteral("GROUP BY"));
    if (antes < 0)
        antes = primeiraLinhaCom(linhas, QStringLiteral("ORDER BY"));
    if (antes < 0)
        antes = int(linhas.size());
    linhas.insert(antes, QStringLiteral("WHERE"));
    return antes + 1;
}

} // namespace

TStringParam* TStringParams::Find(const QString& name)
{
    for (TStringParam& p : m_itens)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

void TStringParams::Acrescentar(const QString& name)
{
    for (const TStringParam& p : std::as_const(m_itens))
        if (p.Name == name)
            return;
    m_itens.append({name, QString()});
}

TCriterionItem::TCriterionItem(const QString& name, const QString& criterion, bool enabled)
    : Enabled(enabled), Criterion(criterion), m_name(name.trimmed())
{
}

TCriterionItem& TCriteria::Add(const QString& name, const QString& criterion, bool enabled)
{
    m_itens.append(TCriterionItem(name, criterion, enabled));
    return m_itens.last();
}

TCriterionItem* TCriteria::Find(const QString& name)
{
    for (TCriterionItem& c : m_itens)
        if (c.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList montarInstrucao(const QStringList& modelo, const QList<TCriterionItem>& criteriosAtivos,
                            const TStringParams& valores)
{
    // The criteria go into the template as written and the whole is filled once: a value is never filled again,
    // nor read for the words that place the criteria.
    QString texto = modelo.join(kQuebra);
    if (criteriosAtivos.isEmpty())
        return preencher(texto, valores).split(kQuebra);
    texto = iniciarLinha(texto, QStringLiteral("GROUP BY"), Qt::CaseSensitive);
    texto = iniciarLinha(texto, QStringLiteral("ORDER BY"), Qt::CaseSensitive);
    QStringList linhas = texto.split(kQuebra);
    int ponto = pontoDeInsercao(linhas);
    for (int i = 0; i < criteriosAtivos.size(); ++i) {
        const QString ligacao = i + 1 < criteriosAtivos.size() ? QStringLiteral(" AND ") : QString();
        linhas.insert(ponto++, kRecuoCriterio + criteriosAtivos[i].Criterion + ligacao);
    }
    return preencher(linhas.join(kQuebra), valores).split(kQuebra);
}

TKSSQLQuery::TKSSQLQuery(Connection* connection) : Query(connection) {}

void TKSSQLQuery::definirModelo(const QStringList& lines)
{
    m_params.Clear();
    if (lines != m_template) {
        close();
        m_template = lines;
    }
    scanPlaceholders();
}

void TKSSQLQuery::setCriteria(const TCriteria& criteria)
{
    m_criteria = criteria;
    scanPlaceholders();
}

void TKSSQLQuery::scanPlaceholders()
{
    QStringList textos = {m_template.join(kQuebra)};
    for (int i = 0; i < m_criteria.Count(); ++i)
        textos << m_criteria.Items(i).Criterion;
    for (const QString& texto : std::as_const(textos)) {
        // A "[" without a closing "]" ends the scan of that text.
        for (qsizetype abre = texto.indexOf(u'['); abre >= 0;) {
            const qsizetype fecha = texto.indexOf(u']', abre + 1);
            if (fecha < 0)
                break;
            m_params.Acrescentar(texto.mid(abre + 1, fecha - abre - 1));
            abre = texto.indexOf(u'[', fecha + 1);
        }
    }
}

void TKSSQLQuery::ApplyCriteria()
{
    scanPlaceholders();
    QList<TCriterionItem> ativos;
    for (int i = 0; i < m_criteria.Count(); ++i)
        if (m_criteria.Items(i).Enabled)
            ativos.append(m_criteria.Items(i));
    setSql(montarInstrucao(m_template, ativos, m_params));
}

void TKSSQLQuery::abrirModelo()
{
    if (m_criteria.Count() == 0)
        ApplyCriteria();
    open();
}
