#pragma once
#include <QString>

// A Windows share copied or mounted on Linux keeps the letter case its files were written with, while the ERP
// stores names in any case. Each part of the path that does not exist as written is replaced by an entry of its
// folder that differs only in letter case (the first in name order when several do). The path is returned as far
// as it could be matched, the rest as written, so a missing file still names the path that was looked for.
QString caminhoSemCaixa(const QString& caminho);
