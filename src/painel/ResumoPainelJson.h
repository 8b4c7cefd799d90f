#pragma once
#include <QByteArray>

struct ResumoPainel;

// The panel's figures as GET /api/resumo answers them (the field names are the README's).
QByteArray resumoPainelJson(const ResumoPainel& resumo);
