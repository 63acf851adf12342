#pragma once
#include "platform/Colors.h"

#include <QObject>
#include <QStringList>

class QWidget;

// The colour dialog with sixteen custom colours, kept as the text lines "ColorA=0080FF"
// … "ColorP=FFFFFFFF" (value in the program's colour order, an empty slot FFFFFFFF).
// The list stays empty until the dialog is first confirmed.
class TColorDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(QStringList CustomColors READ CustomColors WRITE setCustomColors)
public:
    static constexpr int kCustomCount = 16;
    static constexpr quint32 kEmptySlot = 0xFFFFFFFFu;

    explicit TColorDialog(const QString& name, QObject* parent);

    TColor Color() const { return m_color; }
    void setColor(TColor c) { m_color = c; }
    QStringList CustomColors() const { return m_customColors; }
    void setCustomColors(const QStringList& lines) { m_customColors = lines; }

    // Shows the dialog modally, preset with Color. True when confirmed.
    bool Execute(QWidget* parent);

    // The value of slot i in the list, or kEmptySlot.
    quint32 customValue(int index) const;

private:
    TColor m_color = zv::clBlack;
    QStringList m_customColors;
};
