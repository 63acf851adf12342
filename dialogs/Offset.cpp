#include "dialogs/Offset.h"

#include <QCoreApplication>

#include "dialogs/Named.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/Convert.h"
#include "platform/FlatSpinner.h"
#include "ruler/zvXYRul.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

using zv::named;

namespace {
void setUpSpinner(FlatSpinner* s, QLineEdit* edit) {
    s->setFocusedControl(edit);
    s->setDelta(1);
    s->setAutoRepeat(true);
    s->setDelayTime(500);
    s->setAcceleration(5);
    s->setShowArrows(true);
}
} // namespace

TFormOffset::TFormOffset(TzvXYRul* ruler, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ruler(ruler) {
    setObjectName(QStringLiteral("FormOffset"));
    setWindowTitle(QCoreApplication::translate("Offset", "Offset / Tranparenz"));
    setFixedSize(ClientWidth, ClientHeight);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, zv::toQColor(zv::clBtnFace));
    setPalette(pal);
    setAutoFillBackground(true);

    // "MS Sans Serif" is rarely installed on Linux. The fall-backs are faces of about its
    // width first (the captions must fit buttons sized for it), then any sans-serif.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                   QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    setFont(f);

    Edit1 = named(new QLineEdit(QStringLiteral("0"), this), "Edit1", {8, 10, 41, 21});
    btnMM =
        makeButton("btnMM", QStringLiteral("10/MM"),
                   QCoreApplication::translate("Offset", "Linker Rank in 10/mm"), {80, 6, 49, 17});
    btnInch = makeButton("btnInch", QStringLiteral("128/Inch"),
                         QCoreApplication::translate("Offset", "Linker Rand in 128/Zoll"),
                         {80, 22, 49, 17});
    btnPixel =
        makeButton("btnPixel", QCoreApplication::translate("Offset", "Pixel"),
                   QCoreApplication::translate("Offset", "Linker Rand in Pixel"), {128, 6, 37, 17});
    btnPica = makeButton("btnPica", QCoreApplication::translate("Offset", "Pica"),
                         QCoreApplication::translate("Offset", "Linker Rand in Pica-Punkte"),
                         {128, 22, 37, 17});
    OvcFlatSpinner1 = named(new FlatSpinner(this), "OvcFlatSpinner1", {48, 10, 16, 22});
    OvcFlatSpinner2 = named(new FlatSpinner(this), "OvcFlatSpinner2", {48, 58, 16, 22});
    Edit2 = named(new QLineEdit(QStringLiteral("50"), this), "Edit2", {8, 58, 41, 21});
    Label1 = named(new QLabel(QStringLiteral("%"), this), "Label1", {68, 62, 8, 13});
    btnTranparenz = makeButton("btnTranparenz", QStringLiteral("OK"), QString(), {84, 57, 79, 23});
    Label2 = named(new QLabel(QCoreApplication::translate("Offset", "Transparenz"), this), "Label2",
                   {8, 44, 59, 13});

    // Labels size themselves to their text: the widths above fit the original face, and a
    // wider fall-back face must not cut "Transparenz" short. They only ever grow.
    for (QLabel* l : {Label1, Label2})
        l->resize(qMax(l->width(), l->sizeHint().width()), l->height());

    setUpSpinner(OvcFlatSpinner1, Edit1);
    setUpSpinner(OvcFlatSpinner2, Edit2);

    // The transparency group is disabled for good: nothing ever enables it.
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(OvcFlatSpinner2), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(btnTranparenz)})
        w->setEnabled(false);

    setTabOrder(Edit1, btnMM);
    setTabOrder(btnMM, btnInch);
    setTabOrder(btnInch, btnPixel);
    setTabOrder(btnPixel, btnPica);

    for (QPushButton* b : {btnMM, btnInch, btnPixel, btnPica, btnTranparenz}) {
        connect(b, &QPushButton::clicked, this,
                [this, b] { TApplication::guard([this, b] { btnClick(b); }); });
    }

    m_closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    m_closeKey->setObjectName(QStringLiteral("CloseKey"));
    m_closeKey->setContext(Qt::WindowShortcut);
    connect(m_closeKey, &QShortcut::activated, this, &QWidget::close);

    FormCreate(this);
}

QPushButton* TFormOffset::makeButton(const char* name, const QString& text, const QString& hint,
                                     const QRect& geometry) {
    auto* b = named(new QPushButton(text, this), name, geometry);
    b->setToolTip(hint);
    // Outside a QDialog this makes Enter press the focused button and nothing else: there
    // is no default button, so Enter in Edit1 presses none.
    b->setAutoDefault(true);
    return b;
}

void TFormOffset::FormCreate(QObject*) {
    Edit1->setText(QString::number(m_ruler->Offset()));
}

void TFormOffset::btnClick(QObject* sender) {
    const qint32 value = zv::StrToInt(Edit1->text());
    m_ruler->setOffset(value);
    if (sender == btnMM)
        m_ruler->setOffsetUnit(TzvXYRul::unMM10);
    else if (sender == btnInch)
        m_ruler->setOffsetUnit(TzvXYRul::unInch128);
    else if (sender == btnPixel)
        m_ruler->setOffsetUnit(TzvXYRul::unOnePixel);
    else if (sender == btnPica)
        m_ruler->setOffsetUnit(TzvXYRul::unOnePica);
    hide();
}

void TFormOffset::showAt(int left, int top) {
    setTop(top);
    setLeft(left);
    TApplication::ProcessMessages();
    // A window being shown comes up in front anyway; one already showing is raised.
    const bool wasVisible = isVisible();
    show();
    if (wasVisible) raise();
    activateWindow();
}
