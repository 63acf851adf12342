/*
 * Asks for a length in the ruler's unit and hands it back in pixels. The constructor fills the
 * controls from a Setup and keeps a copy, so that okClick parses the entry with the same unit,
 * resolution and limits that the dialog shows. An entry that fails leaves the dialog open with a
 * message; one that passes is stored and closes it. Execute wraps the whole run for a caller that
 * needs only the answer.
 */
#include "dialogs/Length.h"

#include "dialogs/Named.h"
#include "dialogs/WindowHints.h"
#include "platform/Dialogs.h"
#include "ruler/Length.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using zv::named;

LengthDialog::LengthDialog(const Setup& setup, QWidget* parent)
    : QDialog(parent, zv::closeOnlyDialog()), m_setup(setup) {
    setObjectName(QStringLiteral("FormLength"));
    setWindowTitle(QCoreApplication::translate("Length", "Länge"));
    setModal(true);

    const QString unit = zv::length::unitName(setup.units);
    LabelLength =
        named(new QLabel(QCoreApplication::translate("Length", "&Länge in %1:").arg(unit), this),
              "LabelLength");
    EditLength = named(
        new QLineEdit(zv::length::entryText(setup.pixels, setup.units, setup.resolution), this),
        "EditLength");
    EditLength->setToolTip(
        QCoreApplication::translate("Length", "Von %1 bis %2")
            .arg(zv::length::displayText(setup.minimum, setup.units, setup.resolution),
                 zv::length::displayText(setup.maximum, setup.units, setup.resolution)));
    // The buddy makes the & in the caption work: its shortcut, Alt+L for the German text, moves
    // the focus to the entry.
    LabelLength->setBuddy(EditLength);
    LabelUnit = named(new QLabel(unit, this), "LabelUnit");
    LabelCurrent = named(
        new QLabel(QCoreApplication::translate("Length", "Jetzt: %1")
                       .arg(zv::length::displayText(setup.pixels, setup.units, setup.resolution)),
                   this),
        "LabelCurrent");
    LabelError = named(new QLabel(this), "LabelError");
    LabelError->setWordWrap(true);
    LabelError->setStyleSheet(QStringLiteral("color: #c00000"));
    LabelError->hide();
    btnOK = named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    btnCancel = named(new QPushButton(QCoreApplication::translate("Length", "Abbrechen"), this),
                      "btnCancel");
    // Enter in the entry field presses OK and so goes through the same check as a click.
    btnOK->setDefault(true);

    auto* entry = new QHBoxLayout;
    entry->addWidget(LabelLength);
    entry->addWidget(EditLength);
    entry->addWidget(LabelUnit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(entry);
    main->addWidget(LabelCurrent);
    main->addWidget(LabelError);
    main->addLayout(buttons);

    // OK is not tied to accept directly, since okClick must be able to keep the dialog open.
    connect(btnOK, &QPushButton::clicked, this, &LengthDialog::okClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The message answers the entry it was about; a new entry takes it away.
    connect(EditLength, &QLineEdit::textEdited, LabelError, &QLabel::hide);

    EditLength->selectAll();
    EditLength->setFocus(Qt::OtherFocusReason);
    // Wide enough for the longest message, so that showing it does not reflow the dialog.
    main->addStrut(360);
    // The dialog keeps to its layout's size hint: the user cannot resize it, and it gets taller
    // when LabelError appears, as a hidden label takes no room.
    main->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

void LengthDialog::okClick() {
    const zv::length::Entry e = zv::length::parseEntry(
        EditLength->text(), m_setup.units, m_setup.resolution, m_setup.minimum, m_setup.maximum);
    if (!e.ok()) {
        LabelError->setText(e.error);
        LabelError->show();
        // A click on OK may have taken the focus; with the old text selected, typing replaces it.
        EditLength->setFocus(Qt::OtherFocusReason);
        EditLength->selectAll();
        return;
    }
    m_chosen = e.pixels;
    accept();
}

// The dialog lives only for this call, so the result is returned by value. Closing the window
// counts as rejected, like the cancel button, and gives nothing.
std::optional<int> LengthDialog::Execute(const Setup& setup, QWidget* parent) {
    LengthDialog dialog(setup, parent);
    zv::execDialog(dialog);
    return dialog.result() == QDialog::Accepted ? dialog.chosen() : std::nullopt;
}
