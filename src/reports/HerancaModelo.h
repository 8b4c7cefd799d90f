#pragma once
#include "reports/ModeloRelatorio.h"

// A template that inherits from a base template: the base's pages, bands and objects, with the inheriting template's
// own on top. A page, band or object of the same name (case-insensitive) replaces the base's properties; the base's
// objects not named again stay, and everything new is added after the base's. The base's script runs first.
ModeloRelatorio combinarComBase(const ModeloRelatorio& base, const ModeloRelatorio& herdeiro);
