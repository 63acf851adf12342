#include "platform/FontDialog.h"

#include <QCoreApplication>

#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Font.h"
#include "platform/Screen.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// The dialog as it opens for the font: its face and style, and the size in whole points
// (the dialog knows no other) of the font's character height, also for a height that
// gives the whole cell.
QFont presetFor(const TFont& font) {
    QFont preset = font.toQFont();
    const int pixels = preset.pixelSize() > 0 ? preset.pixelSize() : 1;
    preset.setPointSize(qMax(1, zv::mulDiv(pixels, 72, zv::screenPixelsPerInch(&font))));
    return preset;
}

// The dialog shows a font only as nearly as its lists allow (a face that is not
// installed shows as its stand-in, a height as whole points). So the ruler's font takes
// over only what the user changed in the dialog; what was left alone stays exactly as it
// was.
void takeChanges(TFont& font, const QFont& shown, const QFont& chosen) {
    if (chosen.family() != shown.family()) font.setName(chosen.family());
    if (chosen.pointSize() != shown.pointSize()) font.setSize(chosen.pointSize());
    TFont::TFontStyles style = font.Style();
    const auto take = [&](TFont::TFontStyle flag, bool was, bool is) {
        if (was != is) style.setFlag(flag, is);
    };
    take(TFont::fsBold, shown.bold(), chosen.bold());
    take(TFont::fsItalic, shown.italic(), chosen.italic());
    take(TFont::fsUnderline, shown.underline(), chosen.underline());
    take(TFont::fsStrikeOut, shown.strikeOut(), chosen.strikeOut());
    font.setStyle(style);
}
} // namespace

TFontDialog::TFontDialog(const QString& name, QObject* parent)
    : QObject(parent), m_font(new TFont(this)) {
    setObjectName(name);
}

const QList<QPair<QString, int>>& TFontDialog::colorChoices() {
    static const QList<QPair<QString, int>> list = {
        {QCoreApplication::translate("FontDialog", "Schwarz"), 0x000000},
        {QCoreApplication::translate("FontDialog", "Kastanienbraun"), 0x000080},
        {QCoreApplication::translate("FontDialog", "Grün"), 0x008000},
        {QCoreApplication::translate("FontDialog", "Olivgrün"), 0x008080},
        {QCoreApplication::translate("FontDialog", "Marineblau"), 0x800000},
        {QCoreApplication::translate("FontDialog", "Violett"), 0x800080},
        {QCoreApplication::translate("FontDialog", "Aquamarin"), 0x808000},
        {QCoreApplication::translate("FontDialog", "Grau"), 0x808080},
        {QCoreApplication::translate("FontDialog", "Silber"), 0xC0C0C0},
        {QCoreApplication::translate("FontDialog", "Rot"), 0x0000FF},
        {QCoreApplication::translate("FontDialog", "Hellgrün"), 0x00FF00},
        {QCoreApplication::translate("FontDialog", "Gelb"), 0x00FFFF},
        {QCoreApplication::translate("FontDialog", "Blau"), 0xFF0000},
        {QCoreApplication::translate("FontDialog", "Fuchsie"), 0xFF00FF},
        {QCoreApplication::translate("FontDialog", "Türkis"), 0xFFFF00},
        {QCoreApplication::translate("FontDialog", "Weiß"), 0xFFFFFF},
    };
    return list;
}

bool TFontDialog::Execute(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("FontDialog", "Schriftart"));

    const QFont preset = presetFor(*m_font);
    auto* chooser = new QFontDialog(preset, &dialog);
    chooser->setObjectName(QStringLiteral("FontChooser"));
    chooser->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    chooser->setWindowFlags(Qt::Widget);
    chooser->setCurrentFont(preset);
    const QFont shown = chooser->currentFont();
    // The chooser is a dialog of its own whose Escape would only hide it, leaving the
    // dialog empty: its rejection is the dialog's, as Cancel is.
    connect(chooser, &QDialog::rejected, &dialog, &QDialog::reject);

    auto* colorBox = new QComboBox(&dialog);
    colorBox->setObjectName(QStringLiteral("FontColor"));
    int current = -1;
    for (const auto& [name, value] : colorChoices()) {
        QPixmap swatch(16, 12);
        swatch.fill(zv::toQColor(value));
        colorBox->addItem(QIcon(swatch), name, value);
        if (value == m_font->Color()) current = colorBox->count() - 1;
    }
    if (current < 0) {
        // A colour outside the list stays choosable as it is.
        QPixmap swatch(16, 12);
        swatch.fill(zv::toQColor(m_font->Color()));
        colorBox->addItem(QIcon(swatch),
                          QCoreApplication::translate("FontDialog", "Benutzerdefiniert"),
                          m_font->Color());
        current = colorBox->count() - 1;
    }
    colorBox->setCurrentIndex(current);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QCoreApplication::translate("FontDialog", "Farbe:"), &dialog));
    colorRow->addWidget(colorBox, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(chooser);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    if (zv::execDialog(dialog) != QDialog::Accepted) return false;

    // Points become a height at the resolution the dialog was shown for.
    TFont result(this);
    result.Assign(*m_font);
    takeChanges(result, shown, chooser->currentFont());
    result.setColor(colorBox->currentData().toInt());
    m_font->Assign(result);
    return true;
}
