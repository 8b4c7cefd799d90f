/*
 * separarComandos walks the script one character at a time: quoted runs are copied whole, comments
 * are dropped, and text is cut wherever the current terminator appears. Each piece is trimmed; a
 * "SET TERM" piece only changes the terminator and is not returned. criarBancoComScript and
 * executarScript open the database, by creating or attaching, and run the pieces in order,
 * stopping at the first failure with an error that names the statement.
 */
#include "platform/dbscript/ScriptSql.h"

#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

QStringList separarComandos(const QString& script)
{
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    // The whole trimmed command must be SET TERM and one token, which becomes the new terminator.
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto fechar = [&] {
        const QString comando = atual.trimmed();
        atual.clear();
        // Empty pieces, such as those from ";;" or a trailing terminator, are skipped.
        if (comando.isEmpty())
            return;
        const auto m = setTerm.match(comando);
        if (m.hasMatch())
            terminador = m.captured(1);
        else
            comandos << comando;
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (c == '\'' || c == '"') {
            // A quoted run is copied up to the next same quote; a doubled quote just makes two
            // adjacent runs, so the text stays intact and no terminator inside is seen.
            const qsizetype fim = script.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? script.size() : fim + 1;
            atual += script.mid(i, ate - i);
            i = ate - 1;
        } else if (c == '-' && script.mid(i, 2) == QLatin1String("--")) {
            const qsizetype fim = script.indexOf('\n', i);
            // Comments do not reach the command text; `i` stops just before the newline, so the
            // newline itself is kept.
            i = (fim < 0 ? script.size() : fim) - 1;
        } else if (c == '/' && script.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = script.indexOf(QLatin1String("*/"), i + 2);
            i = (fim < 0 ? script.size() : fim + 2) - 1;
        } else if (script.mid(i, terminador.size()) == terminador) {
            // "SET TERM ^ ;" ends at the old terminator: the new one is read from the statement itself.
            fechar();
            // The rest of a terminator longer than one character is skipped.
            i += terminador.size() - 1;
        } else {
            atual += c;
        }
    }
    // Text after the last terminator still becomes a command.
    fechar();
    return comandos;
}

namespace {

void executarComandos(Attachment& banco, const QString& script)
{
    for (const QString& comando : separarComandos(script)) {
        try {
            banco.execute(comando, 0);
        } catch (const DbError& erro) {
            // Only the first 200 characters of the failing command go into the message.
            throw DbError(erro.message() + QStringLiteral("\nno comando: ") + comando.left(200));
        }
    }
}

} // namespace

void criarBancoComScript(const QString& caminho, const QString& usuario, const QString& senha, const QString& script)
{
    auto banco = Attachment::create({caminho, usuario, senha, 3});
    executarComandos(*banco, script);
}

void executarScript(const QString& caminho, const QString& usuario, const QString& senha, const QString& script)
{
    auto banco = Attachment::attach({caminho, usuario, senha, 3});
    executarComandos(*banco, script);
}
