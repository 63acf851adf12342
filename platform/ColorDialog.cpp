/*
 * Runs Qt's colour dialog and converts its custom colours from and to text lines. Execute() loads
 * the slots through customValue(), remembers which were empty, and after confirmation rebuilds the
 * whole list. Cancelling leaves both the colour and the list as they were.
 */
#include "platform/ColorDialog.h"

#include "platform/Dialogs.h"

#include <QColorDialog>

namespace {
// An empty slot shows as white, as it always has; a slot still white after the dialog was
// empty before it and stays "FFFFFFFF".
const QColor kEmptyShown = Qt::white;

QString slotName(int i) {
    return QStringLiteral("Color") + QChar(char16_t('A' + i));
}
} // namespace

TColorDialog::TColorDialog(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

// The first line with the slot's name decides, whatever its case; if its value is not a
// hexadecimal number, the slot counts as empty. Slot 0 is "ColorA", slot 15 "ColorP".
quint32 TColorDialog::customValue(int index) const {
    const QString prefix = slotName(index) + QLatin1Char('=');
    for (const QString& line : m_customColors) {
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            bool ok = false;
            const quint32 v = line.mid(prefix.size()).trimmed().toUInt(&ok, 16);
            return ok ? v : kEmptySlot;
        }
    }
    return kEmptySlot;
}

bool TColorDialog::Execute(QWidget* parent) {
    bool wasEmpty[kCustomCount];
    for (int i = 0; i < kCustomCount; ++i) {
        const quint32 v = customValue(i);
        // A value with anything in its top byte is no plain colour and is treated as empty too.
        wasEmpty[i] = v == kEmptySlot || (v & 0xFF000000u);
        // Qt's custom colours are shared by the whole process, so every slot is set, empty ones
        // included.
        QColorDialog::setCustomColor(i, wasEmpty[i] ? kEmptyShown : zv::toQColor(TColor(v)));
    }
    QColorDialog dialog(zv::toQColor(m_color), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (zv::execDialog(dialog) != QDialog::Accepted) return false;
    m_color = zv::fromQColor(dialog.selectedColor().isValid() ? dialog.selectedColor()
                                                              : dialog.currentColor());
    QStringList lines;
    for (int i = 0; i < kCustomCount; ++i) {
        const QColor c = QColorDialog::customColor(i);
        // A slot that held real white before is written as "FFFFFF", not as empty. Other values
        // are padded to six digits: 0x80FF becomes "0080FF".
        const QString value = wasEmpty[i] && c.rgb() == kEmptyShown.rgb()
                                  ? QStringLiteral("FFFFFFFF")
                                  : QStringLiteral("%1")
                                        .arg(quint32(zv::fromQColor(c)), 6, 16, QLatin1Char('0'))
                                        .toUpper();
        lines << slotName(i) + QLatin1Char('=') + value;
    }
    m_customColors = lines;
    return true;
}
