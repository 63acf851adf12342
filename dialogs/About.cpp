#include "dialogs/About.h"

#include <QCoreApplication>

#include "dialogs/Named.h"
#include "platform/Colors.h"
#include "platform/DecoratedLabel.h"
#include "platform/Font.h"
#include "platform/LinkLabel.h"
#include "platform/ProgramPicture.h"
#include "platform/Screen.h"
#include "platform/Version.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <iterator>

using zv::named;

namespace {

// The fonts by name and pixel height. No style hint: with one, fontconfig skips its
// metric-compatible stand-ins (Arial → Nimbus Sans or Liberation Sans) and the title would
// come out wider than the face it was laid out for.
QFont makeFont(const QString& name, int height, TFont::TFontStyles style) {
    QFont f(name);
    f.setPixelSize(-height);
    f.setBold(style.testFlag(TFont::fsBold));
    f.setUnderline(style.testFlag(TFont::fsUnderline));
    return f;
}

void setTextColor(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

// A panel filled with one colour, with a one-pixel lowered outer bevel and a one-pixel
// raised bevel inside it.
class BevelPanel : public QWidget {
public:
    BevelPanel(QWidget* parent, const QColor& fill) : QWidget(parent), m_fill(fill) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, m_fill);
        const QColor shadow = zv::toQColor(zv::clBtnShadow);
        const QColor light(255, 255, 255);
        frame(p, r, shadow, light);
        frame(p, r.adjusted(1, 1, -1, -1), light, shadow);
    }

private:
    static void frame(QPainter& p, const QRect& r, const QColor& topLeft,
                      const QColor& bottomRight) {
        p.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
        p.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
        p.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
        p.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    }

    QColor m_fill;
};

// A push button with a green check mark 2 pixels from its left edge and the caption
// centred in the room to the right of the mark.
class CheckButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    static constexpr int GlyphMargin = 2;
    static constexpr int GlyphSize = 18;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        opt.text.clear();
        opt.icon = QIcon();
        p.drawControl(QStyle::CE_PushButton, opt);

        QPoint shift;
        if (isDown())
            shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
        const QRect glyph(QPoint(GlyphMargin, (height() - GlyphSize) / 2) + shift,
                          QSize(GlyphSize, GlyphSize));
        drawCheckMark(p, glyph);

        const QRect textRect(glyph.right() + 1, shift.y(), width() - glyph.right() - 1, height());
        p.setFont(font());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    }

private:
    static void drawCheckMark(QPainter& p, const QRect& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0, 128, 0), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        p.setPen(pen);
        const QPointF tl = r.topLeft();
        const double s = r.width() / 18.0;
        const QPointF mark[] = {tl + QPointF(3 * s, 9 * s), tl + QPointF(7 * s, 13 * s),
                                tl + QPointF(15 * s, 5 * s)};
        p.drawPolyline(mark, 3);
        p.restore();
    }
};

struct Link {
    const char* name;
    int left;
    int top;
    const char* caption;
    const char* url;
};

// Pages about the units and terms the ruler works with, and the program's licence.
const Link kLinks[] = {
    {"OvcURL2", 7, 142, QT_TRANSLATE_NOOP("About", "Zentimeter"),
     QT_TRANSLATE_NOOP("About", "https://de.wikipedia.org/wiki/Zentimeter")},
    {"OvcURL1", 172, 142, QT_TRANSLATE_NOOP("About", "Zoll"),
     QT_TRANSLATE_NOOP("About", "https://de.wikipedia.org/wiki/Zoll_(Einheit)")},
    {"OvcURL3", 7, 162, QT_TRANSLATE_NOOP("About", "Pixel"),
     QT_TRANSLATE_NOOP("About", "https://de.wikipedia.org/wiki/Pixel")},
    {"OvcURL8", 146, 162, QT_TRANSLATE_NOOP("About", "DPI"),
     QT_TRANSLATE_NOOP("About", "https://de.wikipedia.org/wiki/Punktdichte")},
    {"OvcURL9", 298, 142, QT_TRANSLATE_NOOP("About", "Pica"),
     QT_TRANSLATE_NOOP("About", "https://de.wikipedia.org/wiki/Pica_(Typografie)")},
    {"OvcURL10", 306, 162, QT_TRANSLATE_NOOP("About", "MIT"),
     QT_TRANSLATE_NOOP("About", "https://opensource.org/license/mit/")},
    {"OvcURL13", 251, 162, QT_TRANSLATE_NOOP("About", "pt"),
     QT_TRANSLATE_NOOP("About", "https://de.wikipedia.org/wiki/Punkt_(Typografie)")},
};

} // namespace

TAboutBox1::TAboutBox1(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AboutBox1"));
    // Released however it is closed: by OK, by the close box, or with its owner.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("About", "über Zelvor-Ruler"));
    setFixedSize(393, 237);
    setSizeGripEnabled(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, zv::toQColor(zv::clBtnFace));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(makeFont(QStringLiteral("System"), -14, {}));

    createControls();
    layOut();
    connectControls();
    OKButton->setFocus();

    FormCreate();
}

// Children are created in their painting order, first to last: the resolution and "DPI"
// come last because they stand on the picture's transparent lower right part.
void TAboutBox1::createControls() {
    const QFont msSansBold = makeFont(QStringLiteral("MS Sans Serif"), -11, TFont::fsBold);
    const QColor black(0, 0, 0);

    Panel1 = named(new BevelPanel(this, zv::toQColor(0xDDDDDD)), "Panel1");

    ProgramIcon = named(new QLabel(Panel1), "ProgramIcon");
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap::fromImage(zv::transparentProgramPicture(64)));

    auto textLabel = [&](const char* name, const QString& text, const QFont& font) {
        auto* l = named(new QLabel(text, Panel1), name);
        l->setFont(font);
        setTextColor(l, black);
        return l;
    };
    Version =
        textLabel("Version", QStringLiteral("Version ") + QLatin1String(zv::version), msSansBold);
    Label4 = textLabel("Label4", QCoreApplication::translate("About", "Ohne Gewähr, siehe LICENSE"),
                       msSansBold);

    Label1 = named(
        new QLabel(QCoreApplication::translate("About", "Zelvor Lineal contributors\n"
                                                        "Freie Software unter der MIT-Lizenz"),
                   Panel1),
        "Label1");
    Label1->setFont(makeFont(QStringLiteral("Arial"), -12, TFont::fsBold));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    const QFont linkFont =
        makeFont(QStringLiteral("MS Sans Serif"), -17, TFont::fsBold | TFont::fsUnderline);
    auto linkLabel = [&](const Link& link) {
        auto* l = named(new LinkLabel(Panel1), link.name);
        l->setFont(linkFont);
        l->setFontColor(QColor(0, 0, 255));
        l->setCaption(QCoreApplication::translate("About", link.caption));
        l->setUrl(QCoreApplication::translate("About", link.url));
        return l;
    };
    OvcURL2 = linkLabel(kLinks[0]);
    OvcURL1 = linkLabel(kLinks[1]);
    OvcURL3 = linkLabel(kLinks[2]);
    OvcURL8 = linkLabel(kLinks[3]);
    OvcURL9 = linkLabel(kLinks[4]);
    OvcURL10 = linkLabel(kLinks[5]);

    OvcLabel1 = named(new DecoratedLabel(Panel1), "OvcLabel1");
    OvcLabel1->setFont(makeFont(QStringLiteral("Arial"), -33, TFont::fsBold));
    OvcLabel1->setText(QCoreApplication::translate("About", "Bildschirm-Lineal"));

    OvcURL13 = linkLabel(kLinks[6]);

    Label2 = named(new QLabel(Panel1), "Label2");
    Label3 = named(new QLabel(QStringLiteral("DPI"), Panel1), "Label3");

    OKButton = named(new CheckButton(QStringLiteral("OK"), this), "OKButton");
    OKButton->setFont(msSansBold);
    setTextColor(OKButton, black);
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
}

// Fixed places, in the panel's and the box's pixels; a text label is as wide as its text.
void TAboutBox1::layOut() {
    Panel1->setGeometry(8, 8, 377, 185);
    ProgramIcon->setGeometry(8, 8, 64, 64);
    Version->move(84, 56);
    Version->adjustSize();
    Label4->move(107, 81);
    Label4->adjustSize();
    Label1->setGeometry(49, 98, 265, 37);
    // In the order of their places in kLinks; each is as wide as its caption.
    LinkLabel* const links[] = {OvcURL2, OvcURL1, OvcURL3, OvcURL8, OvcURL9, OvcURL10, OvcURL13};
    for (std::size_t i = 0; i < std::size(links); ++i) {
        links[i]->setGeometry(kLinks[i].left, kLinks[i].top, 0, 20);
        links[i]->adjustWidth();
    }
    OvcLabel1->setGeometry(80, 8, 281, 49);
    Label2->move(40, 36);
    Label3->move(40, 50);
    Label3->adjustSize();
    OKButton->setGeometry(159, 202, 77, 27);
}

void TAboutBox1::connectControls() {
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // An OK button sets the modal result before its handler runs.
        accept();
        OKButtonClick();
    });
}

void TAboutBox1::FormCreate() {
    Label2->setText(QString::number(zv::screenPixelsPerInch(this)));
    Label2->adjustSize();
}

void TAboutBox1::OKButtonClick() {
    deleteLater();
}

void TAboutBox1::Execute(QWidget* owner) {
    (new TAboutBox1(owner))->exec();
}

void TAboutBox1::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button, so Escape must not close it as a dialog's would.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) centreOnDesktop();
    OKButton->setFocus();
}

void TAboutBox1::centreOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desk = screen->geometry();
    const QSize outer = frameGeometry().size();
    move(desk.left() + (desk.width() - outer.width()) / 2,
         desk.top() + (desk.height() - outer.height()) / 2);
}
