#pragma once
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

// A real NF-e file of the sample folder (VARNEK_SAMPLES_DIR, by default ../shared/nfe-samples beside the checkout).
// A missing file fails the test and says where the samples are looked for.
inline QString amostraNFe(const QString& nome)
{
    const QString arquivo = qEnvironmentVariable("VARNEK_SAMPLES_DIR") + u'/' + nome;
    if (!QFileInfo::exists(arquivo))
        ADD_FAILURE() << "NF-e sample " << arquivo.toStdString() << " not found: the samples are read from "
                      << "../shared/nfe-samples beside the checkout; set VARNEK_SAMPLES_DIR to their folder";
    return arquivo;
}
