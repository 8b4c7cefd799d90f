#pragma once
#include <QString>
#include <QStringList>

class TKSImageList;

// The action names of the shared picture list imPadrao, in order: 64 items, the one at position 55 without a name.
const QStringList& acoesImagensPadrao();

// The icon theme the pictures come from: the 16 × 16 pictures of the freedesktop Oxygen theme (LGPL-3).
QString pastaTemaPadrao();

// Fills `lista` (emptied first) with the 64 shared pictures, each read from its PNG file under `pastaTema`; a file
// that is missing or unreadable gets a drawn picture instead, so a station without the theme still starts and its
// buttons keep a picture of the right size.
void carregarImagensPadrao(TKSImageList& lista, const QString& pastaTema = pastaTemaPadrao());

// The report preview's own list, in order: "ZOOM IN", "LAST", "NEXT", "PRIOR", "FIRST", "ZOOM OUT", "PROCURAR";
// read and drawn as the shared pictures are.
void carregarImagensPreview(TKSImageList& lista, const QString& pastaTema = pastaTemaPadrao());
