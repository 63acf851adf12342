#include "dialogs/Angle.h"

#include <QCoreApplication>

#include "dialogs/Named.h"
#include "dialogs/WindowHints.h"
#include "platform/Dialogs.h"
#include "ruler/Turn.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using zv::named;

namespace {
// The entry shows the angle without its degree sign, which stands beside the field.
QString entryText(int tenths) {
    QString text = zv::turn::displayText(tenths);
    text.chop(1);
    return text;
}
} // namespace

AngleDialog::AngleDialog(int tenths, QWidget* parent) : QDialog(parent, zv::closeOnlyDialog()) {
    setObjectName(QStringLiteral("FormAngle"));
    setWindowTitle(QCoreApplication::translate("Angle", "Winkel"));
    setModal(true);

    LabelAngle = named(new QLabel(QCoreApplication::translate("Angle", "&Winkel in Grad:"), this),
                       "LabelAngle");
    EditAngle = named(new QLineEdit(entryText(zv::turn::normalized(tenths)), this), "EditAngle");
    EditAngle->setToolTip(
        QCoreApplication::translate("Angle", "Von -179,9 bis 180,0; positiv hebt das Ende des "
                                             "Lineals an"));
    LabelAngle->setBuddy(EditAngle);
    btnZero = named(new QPushButton(QStringLiteral("0°"), this), "btnZero");
    btnZero->setToolTip(QCoreApplication::translate("Angle", "Das Lineal wieder gerade legen"));
    btnZero->setAutoDefault(false);
    LabelError = named(new QLabel(this), "LabelError");
    LabelError->setWordWrap(true);
    LabelError->setStyleSheet(QStringLiteral("color: #c00000"));
    LabelError->hide();
    btnOK = named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    btnCancel = named(new QPushButton(QCoreApplication::translate("Angle", "Abbrechen"), this),
                      "btnCancel");
    btnOK->setDefault(true);

    auto* entry = new QHBoxLayout;
    entry->addWidget(LabelAngle);
    entry->addWidget(EditAngle);
    entry->addWidget(new QLabel(QStringLiteral("°"), this));
    entry->addWidget(btnZero);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(entry);
    main->addWidget(LabelError);
    main->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &AngleDialog::okClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnZero, &QPushButton::clicked, this, &AngleDialog::zeroClick);
    // The message answers the entry it was about; a new entry takes it away.
    connect(EditAngle, &QLineEdit::textEdited, LabelError, &QLabel::hide);

    EditAngle->selectAll();
    EditAngle->setFocus(Qt::OtherFocusReason);
    // Wide enough for the longest message, so that showing it does not reflow the dialog.
    // Through the layout: a fixed size follows the layout alone.
    main->addStrut(360);
    // As large as its contents, no larger: a message shown makes it taller.
    main->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

void AngleDialog::okClick() {
    const zv::turn::Entry e = zv::turn::parseEntry(EditAngle->text());
    if (!e.ok()) {
        LabelError->setText(e.error);
        LabelError->show();
        EditAngle->setFocus(Qt::OtherFocusReason);
        EditAngle->selectAll();
        return;
    }
    m_chosen = e.tenths;
    accept();
}

void AngleDialog::zeroClick() {
    EditAngle->setText(entryText(0));
    LabelError->hide();
    EditAngle->setFocus(Qt::OtherFocusReason);
    EditAngle->selectAll();
}

std::optional<int> AngleDialog::Execute(int tenths, QWidget* parent) {
    AngleDialog dialog(tenths, parent);
    // Beside the ruler, so that it does not hide the marks the angle is read against.
    if (parent) zv::placeBeside(dialog, parent->window()->frameGeometry());
    zv::execDialog(dialog);
    return dialog.result() == QDialog::Accepted ? dialog.chosen() : std::nullopt;
}
