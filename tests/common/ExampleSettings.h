#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "tests/common/Files.h"

namespace zvtest {

// The file after a first run in which the user chose centimetres, a vertical ruler of 600
// pixels at (300, 200) and an orange added as the first custom colour.
inline QStringList exampleSettingsLines() {
    QStringList l{"[Lineal]",
                  "Vertikal.Checked=True",
                  "zvXYRul1.Color=33023",
                  "zvXYRul1.FontCharset=1",
                  "zvXYRul1.FontColor=16711680",
                  "zvXYRul1.FontHeight=-11",
                  "zvXYRul1.FontName=Arial",
                  "zvXYRul1.FontPitch=fpDefault",
                  "zvXYRul1.FontSize=8",
                  "zvXYRul1.FontStyle=[]",
                  "zvXYRul1.Offset=0",
                  "zvXYRul1.OffsetUnit=unOnePixel",
                  "zvXYRul1.PositionH=alhNone",
                  "zvXYRul1.PositionV=alvRight",
                  "zvXYRul1.Width=27",
                  "zvXYRul1.Height=600",
                  "zvXYRul1.Units=unCM",
                  "ActionVordergrund.Checked=True",
                  "Flags=0",
                  "ShowCmd=1",
                  "NormalPos=300,200,327,800",
                  "PixelsPerInch=96",
                  "Color=-2147483633",
                  "[Lineal.ColorDialog1.CustomColors]",
                  "Count=16",
                  "Item0=ColorA=0080FF"};
    for (int i = 1; i < 16; ++i)
        l << QStringLiteral("Item%1=Color%2=FFFFFFFF").arg(i).arg(QChar('A' + i));
    return l;
}

// The same as the file holds it: each line ended by CR LF.
inline QByteArray exampleSettings() {
    return crlf(exampleSettingsLines());
}

} // namespace zvtest
