#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <functional>

// Walks an XML document in order: `aoAbrir` at the start of each element, `aoLer` for each piece of non-blank text,
// both with the element's path of local names from the root joined by "/" ("nfeProc/NFe/infNFe/ide/nNF").
// `aoLer` returns false to stop the walk. A document that is not well-formed is walked up to its fault.
void percorrerXml(const QByteArray& xml,
                  const std::function<void(const QString& caminho, const QXmlStreamAttributes& atributos)>& aoAbrir,
                  const std::function<bool(const QString& caminho, QStringView texto)>& aoLer);
