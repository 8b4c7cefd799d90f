#pragma once
#include <QColor>
#include <QString>

// Window settings of a pop-up panel form, applied to its window each time it is shown.
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter,
    poOwnerFormCenter
};
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

struct TFormConfig
{
    QString Caption = QStringLiteral("KSPanelForm");
    bool AlphaBlend = false;
    int AlphaBlendValue = 255;                       // 0..255, used while AlphaBlend is on
    int BorderIcons = biSystemMenu | biMinimize | biMaximize;
    // The toolkit's windows have neither a colour key nor a 3-D look: these three are carried, not applied.
    bool TransparentColor = false;
    QColor TransparentColorValue;                    // invalid: the button-face colour
    bool Ctl3D = true;
    TFormStyle FormStyle = TFormStyle::fsNormal;
    TPosition Position = TPosition::poDefaultPosOnly;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
};
