#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One release note as the maker's web service sends it.
struct NotaVersao
{
    int versao = 0;
    QString empresa;
    QString descricao; // HTML
    QDateTime data;
};

// Reads an answer of the release-note service (untrusted bytes): the support account takes every note, anyone else
// only notes of its own company or of none. Any failure throws std::runtime_error with the text the user is shown.
// Only Qt Core, so the reading can be fuzzed on its own.
QList<NotaVersao> lerRespostaLogVersoes(const QByteArray& json, bool suporte, const QString& codEmpresa);
