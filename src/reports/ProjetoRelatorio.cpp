/*
 * Holds the designer's template text and checks each edit in two steps. First a JSON parse can
 * point at a line and column; then the template is really read and laid out on the module. On any
 * failure the module is rolled back to the previous template.
 */
#include "reports/ProjetoRelatorio.h"

#include "reports/ERelatorio.h"
#include "reports/FormatoModelo.h"
#include "reports/TdmFastReport.h"
#include "startup/Sistema.h"

#include <QJsonDocument>

namespace {

// Line and column of a character offset of the text.
std::pair<int, int> posicao(const QByteArray& utf8, int deslocamento)
{
    const QString antes = QString::fromUtf8(utf8.left(deslocamento));
    const qsizetype quebra = antes.lastIndexOf(u'\n');
    return {int(antes.count(u'\n')) + 1, int(antes.size() - quebra)};
}

} // namespace

QString ErroProjeto::texto() const
{
    return linha > 0 ? QStringLiteral("Linha %1, coluna %2: %3").arg(linha).arg(coluna).arg(mensagem) : mensagem;
}

ProjetoRelatorio::ProjetoRelatorio(TdmFastReport& modulo) : m_modulo(modulo)
{
    m_texto = QString::fromUtf8(gravarModelo(modulo.relatorio()));
    aplicar(m_texto);
}

bool ProjetoRelatorio::aplicar(const QString& texto)
{
    // Kept even when it fails, so the designer's edit is not lost.
    m_texto = texto;
    const QByteArray utf8 = texto.toUtf8();
    QJsonParseError erroJson{};
    QJsonDocument::fromJson(utf8, &erroJson);
    if (erroJson.error != QJsonParseError::NoError) {
        const auto [linha, coluna] = posicao(utf8, erroJson.offset);
        m_erro = ErroProjeto{linha, coluna, erroJson.errorString()};
        return false;
    }
    const ModeloRelatorio anterior = m_modulo.relatorio();
    try {
        m_modulo.DefinirModeloProjeto(lerModelo(utf8));
        RelatorioPreparado paginas = m_modulo.PrepararPaginas();
        // Only the first kPaginasPrevia pages are kept; a failed edit leaves the last good preview
        // in place.
        if (paginas.paginas.size() > kPaginasPrevia)
            paginas.paginas.resize(kPaginasPrevia);
        m_previa = std::move(paginas);
        m_erro.reset();
        return true;
    } catch (const ERelatorio& e) {
        // A template that does not lay out is never the module's: nothing half made is saved or printed.
        m_modulo.DefinirModeloProjeto(anterior);
        m_erro = ErroProjeto{0, 0, e.message()};
        return false;
    } catch (const std::exception& e) {
        m_modulo.DefinirModeloProjeto(anterior);
        m_erro = ErroProjeto{0, 0, QString::fromUtf8(e.what())};
        return false;
    }
}

int ProjetoRelatorio::salvar()
{
    if (m_erro) {
        TSistema::MensagemAlerta(QStringLiteral("O modelo tem erros e não foi salvo: %1").arg(m_erro->texto()));
        return 0;
    }
    return m_modulo.SalvarRelatorio();
}
