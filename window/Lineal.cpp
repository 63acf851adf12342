#include "window/Lineal.h"

#include <QCoreApplication>

#include "dialogs/About.h"
#include "dialogs/Offset.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/Monitors.h"
#include "platform/ProgramPicture.h"
#include "platform/Screen.h"
#include "ruler/RulerModel.h"
#include "settings/LinealSettings.h"
#include "settings/OvcComponentState.h"
#include "settings/OvcIniFileStore.h"
#include "window/Commands.h"
#include "window/MeasuringAids.h"
#include "window/SettingsRows.h"
#include "window/Turning.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

namespace {
QString hintText() {
    return QCoreApplication::translate("Lineal", "Rechtsklick: Menü\r\nDoppelklick: Grösse ändern");
}
constexpr int kInitialClientWidth = 525;
constexpr int kInitialClientHeight = 35;
// The window's first start measures in pixels, where a new ruler control measures in
// centimetres (RulerState::kUnits); every other value of the ruler is the control's own.
constexpr TzvXYRul::TUnits kFirstStartUnits = TzvXYRul::unPixel;
// The window's first start stays on top of the others; from then on the form's stacking is
// the one value of it (the "Vordergrund" mark shows it).
constexpr Qt::WindowFlags kFirstStartFlags =
    Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
} // namespace

TFormLineal::TFormLineal(QWidget* parent, const QString& settingsFolder, const QString& section,
                         RulerOwner* owner)
    : TForm(parent, kFirstStartFlags), m_owner(owner) {
    setObjectName(QStringLiteral("FormLineal"));
    setWindowTitle(TApplication::Title().isEmpty() ? QStringLiteral("Zelvor Lineal")
                                                   : TApplication::Title());
    setFocusPolicy(Qt::StrongFocus);
    setCaption(QStringLiteral("Zelvor-Lineal"));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    zvXYRul1 = new TzvXYRul(this);
    zvXYRul1->setObjectName(QStringLiteral("zvXYRul1"));

    setWindowIcon(zv::programIcon());

    FontDialog1 = new TFontDialog(QStringLiteral("FontDialog1"), this);
    ColorDialog1 = new TColorDialog(QStringLiteral("ColorDialog1"), this);
    createMenu();

    if (m_owner) {
        OvcIniFileStore = m_owner->sharedStore();
    } else {
        OvcIniFileStore = new TOvcIniFileStore(this);
        OvcIniFileStore->setObjectName(QStringLiteral("OvcIniFileStore"));
    }
    OvcComponentState = new TOvcComponentState(this);
    OvcComponentState->setObjectName(QStringLiteral("OvcComponentState"));
    OvcFormState = new TOvcFormState(this, this);
    OvcFormState->setObjectName(QStringLiteral("OvcFormState"));
    zv::settings::configure({OvcIniFileStore, OvcComponentState, OvcFormState},
                            zv::window::linealRows(*this), section);
    if (!m_owner) OvcIniFileStore->setDirectory(settingsFolder);

    // The form's initial values, then the ruler's, as the form was laid out.
    // The first place is the top-left corner of the primary screen, wherever that lies on
    // the desktop.
    const QPoint first = zv::primaryScreenOrigin();
    setBounds(first.x(), first.y(), kInitialClientWidth, kInitialClientHeight);
    zvXYRul1->setAlign(TzvXYRul::alClient);
    zvXYRul1->setUnits(kFirstStartUnits);
    zvXYRul1->setHint(hintText());
    zvXYRul1->setShowHint(true);
    zvXYRul1->setPopupMenu(PopupMenu1);
    connect(zvXYRul1, &TzvXYRul::DblClick, this, [this] { m_commands->run(Cmd::Groesse); });
    connect(zvXYRul1, &TzvXYRul::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, Qt::MouseButtons, int x, int y) {
                zvXYRul1MouseDown(b, x, y);
            });
    connect(zvXYRul1, &TzvXYRul::MouseMove, this,
            [this](Qt::KeyboardModifiers, Qt::MouseButtons buttons, int x, int y, QPoint global) {
                TApplication::guard([&] {
                    GeometryBatch batch(this);
                    zvXYRul1MouseMove(buttons, x, y, global);
                });
            });

    m_aids = new MeasuringAids(*this, *zvXYRul1, *m_commands, zv::settings::aidsSectionOf(section),
                               this, m_owner ? m_owner->sharedChoices() : nullptr);
    // The turning shapes the window: a turned ruler has its own box, frame and place.
    m_turning = m_aids->turning();
    m_commands->bindAll([this](Cmd id) { return handlerOf(id); });
    showMarks();
    connect(zvXYRul1, &TzvXYRul::orientationChanged, this, &TFormLineal::followOrientation);

    // The creation's sizes and places reach the window system as one.
    GeometryBatch batch(this);
    FormCreate();
}

std::unique_ptr<TFormLineal> TFormLineal::restored(const QString& settingsFolder,
                                                   const QString& section) {
    auto window = std::make_unique<TFormLineal>(nullptr, settingsFolder, section);
    window->restore();
    return window;
}

void TFormLineal::restore() {
    GeometryBatch batch(this);
    restoreSettings();
}

TFormLineal::~TFormLineal() {
    // The dialog goes first, as it shifts this window's ruler.
    m_offset.reset();
    hide();
    if (!m_dismissed) saveAtDestruction();
}

const QList<TAction*>& TFormLineal::actionList() const {
    return m_commands->actions();
}

void TFormLineal::createMenu() {
    auto* actionList = new QObject(this);
    actionList->setObjectName(QStringLiteral("ActionList1"));
    // Every command runs as one handler of the window: one geometry request at its end,
    // and what it raises shown by the application object.
    m_commands = new Commands(this, actionList, [this](const std::function<void()>& run) {
        TApplication::guard([&] {
            GeometryBatch batch(this);
            run();
        });
    });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto* aids = new QMenu(this);
    aids->setObjectName(QStringLiteral("MenuMesshilfen"));
    m_commands->buildMenus(PopupMenu1, aids);
}

void TFormLineal::showMarks() {
    const auto unit = [this](Cmd id, TzvXYRul::TUnits units) {
        m_commands->showMark(id,
                             {[this, units] {
                                  return zvXYRul1->Units() == units &&
                                         zvXYRul1->ExtraUnit() == TzvXYRul::exNone;
                              },
                              [this, units](bool on) {
                                  if (on) chooseUnits(units);
                              }},
                             zvXYRul1, &TzvXYRul::unitsChanged);
    };
    const auto extraUnit = [this](Cmd id, TzvXYRul::TExtraUnit unit) {
        m_commands->showMark(id,
                             {[this, unit] { return zvXYRul1->ExtraUnit() == unit; },
                              [this, unit](bool on) {
                                  if (on) chooseExtraUnit(unit);
                              }},
                             zvXYRul1, &TzvXYRul::unitsChanged);
    };
    unit(Cmd::Zentimeter, TzvXYRul::unCM);
    unit(Cmd::Inches, TzvXYRul::unInches);
    unit(Cmd::Pixel, TzvXYRul::unPixel);
    unit(Cmd::Picas, TzvXYRul::unPica);
    extraUnit(Cmd::Millimeter, TzvXYRul::exMillimetres);
    extraUnit(Cmd::Punkte, TzvXYRul::exPoints);
    extraUnit(Cmd::Prozent, TzvXYRul::exPercent);
    extraUnit(Cmd::Rem, TzvXYRul::exRem);
    m_commands->showMark(Cmd::Vertikal,
                         {[this] { return vertical(); }, [this](bool on) { setVertical(on); }},
                         zvXYRul1, &TzvXYRul::orientationChanged);
    m_commands->showMark(Cmd::Vordergrund,
                         {[this] { return stayOnTop(); }, [this](bool on) { setStayOnTop(on); }},
                         static_cast<TForm*>(this), &TForm::formStyleChanged);
    m_commands->showMark(Cmd::Groesse,
                         {[this] { return framed(); }, [this](bool on) { setFramed(on); }},
                         static_cast<TForm*>(this), &TForm::borderStyleChanged);
}

Commands::Handler TFormLineal::handlerOf(Cmd id) {
    const auto plain = [this](void (TFormLineal::*handler)()) {
        return Commands::Handler([this, handler](QKeyCombination) { (this->*handler)(); });
    };
    // No default: a command of the table without a case here does not build; one handed to
    // the aids that they do not serve is left unbound, which the commands' tests catch.
    switch (id) {
    case Cmd::Zentimeter:
        return plain(&TFormLineal::ZentimeterClick);
    case Cmd::Inches:
        return plain(&TFormLineal::InchesClick);
    case Cmd::Pixel:
        return plain(&TFormLineal::PixelClick);
    case Cmd::Picas:
        return plain(&TFormLineal::PicasClick);
    case Cmd::Millimeter:
        return Commands::Handler(
            [this](QKeyCombination) { chooseExtraUnit(TzvXYRul::exMillimetres); });
    case Cmd::Punkte:
        return Commands::Handler([this](QKeyCombination) { chooseExtraUnit(TzvXYRul::exPoints); });
    case Cmd::Prozent:
        return Commands::Handler([this](QKeyCombination) { chooseExtraUnit(TzvXYRul::exPercent); });
    case Cmd::Rem:
        return Commands::Handler([this](QKeyCombination) { chooseExtraUnit(TzvXYRul::exRem); });
    case Cmd::Offset:
        return plain(&TFormLineal::OffsetClick);
    case Cmd::Vertikal:
        return plain(&TFormLineal::VertikalClick);
    case Cmd::Vordergrund:
        return plain(&TFormLineal::VordergrundClick);
    case Cmd::Farbe:
        return plain(&TFormLineal::FarbeClick);
    case Cmd::Schrift:
        return plain(&TFormLineal::SchriftClick);
    case Cmd::Groesse:
        return plain(&TFormLineal::TitelClick);
    case Cmd::Transparenz:
        return plain(&TFormLineal::TransparenzClick);
    case Cmd::Ueber:
        return plain(&TFormLineal::ueberClick);
    case Cmd::Beenden:
        return plain(&TFormLineal::FormCloseClick);
    case Cmd::Markierungen:
        return Commands::Handler([this](QKeyCombination) { zvXYRul1->clearMarks(); });
    case Cmd::NeuesLineal:
        return Commands::Handler([this](QKeyCombination) {
            if (m_owner) m_owner->openFrom(*this);
        });
    case Cmd::LinealSchliessen:
        return Commands::Handler([this](QKeyCombination) {
            if (m_owner)
                m_owner->closeRuler(*this);
            else
                FormCloseClick();
        });
    case Cmd::Verschieben:
    case Cmd::WeitVerschieben:
        return Commands::Handler([this](QKeyCombination key) { nudge(key); });
    case Cmd::Zeigerposition:
    case Cmd::Kopieren:
    case Cmd::FarbeKopieren:
    case Cmd::KantenFangen:
    case Cmd::Lupe:
    case Cmd::Abstaende:
    case Cmd::EchteGroesse:
    case Cmd::Kalibrieren:
    case Cmd::Massstab:
    case Cmd::Winkel:
    case Cmd::Laenge:
    case Cmd::Deckkraft100:
    case Cmd::Deckkraft90:
    case Cmd::Deckkraft75:
    case Cmd::Deckkraft50:
    case Cmd::Deckkraft25:
    case Cmd::MehrDeckkraft:
    case Cmd::WenigerDeckkraft:
    case Cmd::Laenger:
    case Cmd::VielLaenger:
    case Cmd::Kuerzer:
    case Cmd::VielKuerzer:
        return m_aids->handlerOf(id);
    }
    return {};
}

// --- geometry -------------------------------------------------------------------------

void TFormLineal::resized() {
    // The turning lays the ruler into the client area, flat or turned.
    if (m_turning)
        m_turning->layOut();
    else
        zvXYRul1->alignTo(clientRectangle());
    FormResize();
}

// --- handlers -------------------------------------------------------------------------

void TFormLineal::FormCreate() {
    FormResize();
}

void TFormLineal::FormResize() {
    // A maximised window has the size the window system gives it; setting a size would
    // only end the maximised state. The rule holds again when the window is back to normal.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    if (vertical())
        setWidth(BorderStyle() == bsNone ? kThickness : kThicknessFramedV);
    else
        setHeight(BorderStyle() == bsNone ? kThickness : kThicknessFramedH);
}

void TFormLineal::chooseUnits(TzvXYRul::TUnits units) {
    // One of the four ends the unit beside them.
    zvXYRul1->setExtraUnit(TzvXYRul::exNone);
    zvXYRul1->setUnits(units);
    if (m_aids) m_aids->unitChosen();
}

void TFormLineal::chooseExtraUnit(TzvXYRul::TExtraUnit unit) {
    // The units stay one of the four, which the ruler's section keeps as it always did.
    zvXYRul1->setExtraUnit(unit);
    if (m_aids) m_aids->unitChosen();
}

void TFormLineal::ZentimeterClick() {
    chooseUnits(TzvXYRul::unCM);
}
void TFormLineal::InchesClick() {
    chooseUnits(TzvXYRul::unInches);
}
void TFormLineal::PixelClick() {
    chooseUnits(TzvXYRul::unPixel);
}
void TFormLineal::PicasClick() {
    chooseUnits(TzvXYRul::unPica);
}

TFormOffset* TFormLineal::offsetDialog() {
    if (!m_offset) {
        m_offset = std::make_unique<TFormOffset>(zvXYRul1);
        m_commands->serveKeysFrom(m_offset.get());
    }
    return m_offset.get();
}

void TFormLineal::OffsetClick() {
    offsetDialog()->showAt(Left() + 30, Top() + 30);
}

void TFormLineal::TransparenzClick() {
    OffsetClick();
}

void TFormLineal::VertikalClick() {
    // A turned ruler lies flat first; the next press turns it the quarter turn, as a flat
    // one does.
    if (m_turning->turned()) return m_turning->turnTo(0);
    setVertical(!vertical());
}

void TFormLineal::followOrientation(bool horizontal) {
    // The ruler keeps its length: the window turns its long side with it.
    if (horizontal)
        setWidth(Height());
    else
        setHeight(Width());
    FormResize();
}

void TFormLineal::VordergrundClick() {
    // The form keeps its place through the change of style.
    setStayOnTop(!stayOnTop());
}

void TFormLineal::TitelClick() {
    setFramed(!framed());
}

void TFormLineal::setFramed(bool on) {
    // The frame belongs to the flat ruler's rectangle.
    if (on == framed() || m_turning->turned()) return;
    GeometryBatch batch(this);
    setBorderStyle(on ? bsSizeToolWin : bsNone);
    const int shift = on ? -1 : 1;
    setTop(Top() + shift * (kBorder + kCaptionBar));
    setLeft(Left() + shift * kBorder);
}

void TFormLineal::FarbeClick() {
    if (ColorDialog1->Execute(this)) zvXYRul1->setColor(ColorDialog1->Color());
}

void TFormLineal::SchriftClick() {
    FontDialog1->Font()->Assign(*zvXYRul1->Font());
    if (FontDialog1->Execute(this)) zvXYRul1->Font()->Assign(*FontDialog1->Font());
}

void TFormLineal::ueberClick() {
    TAboutBox1::Execute(this);
}

void TFormLineal::FormCloseClick() {
    close();
}

void TFormLineal::zvXYRul1MouseDown(Qt::MouseButton, int x, int y) {
    // Taken from the ruler's top-left corner; a turned ruler's control is the box around it.
    m_pressX = x - (zvXYRul1->Left() - zvXYRul1->x());
    m_pressY = y - (zvXYRul1->Top() - zvXYRul1->y());
}

void TFormLineal::zvXYRul1MouseMove(Qt::MouseButtons buttons, int, int, QPoint globalPos) {
    if (!(buttons & Qt::LeftButton)) return;
    // Where the window must be so the grabbed spot is under the pointer. Taken from the
    // pointer's screen position, it does not depend on whether the window system has
    // already carried out the previous move.
    const QRect client = clientRectangle();
    setLeft(globalPos.x() - m_pressX - client.x());
    setTop(globalPos.y() - m_pressY - client.y());
    // A turned ruler's edges are not the window's: it is moved as it is, never snapped.
    if (zvXYRul1->angle()) return m_turning->followPlace();
    // Snapping works at the edges of the whole desktop, so the ruler can be laid on a
    // monitor left of or above the primary one and still snap at the desktop's edge.
    constexpr int kSnap = 10;
    const QRect desktop = zv::desktopRect();
    // At the top edge the ruler lies flat with its ticks at the bottom, at the left edge
    // upright with its ticks on the right, whatever it was; the window follows the ruler.
    if (Top() < desktop.top() - kSnap) {
        zvXYRul1->setPositionH(TzvXYRul::alhBottom);
        setTop(desktop.top());
        setLeft(desktop.left());
        setWidth(desktop.width());
    }
    if (Left() < desktop.left() - kSnap) {
        zvXYRul1->setPositionV(TzvXYRul::alvRight);
        setTop(desktop.top());
        setLeft(desktop.left());
        setHeight(desktop.height());
    }
}

// --- keys and closing ---------------------------------------------------------------------

namespace {
// Moves pos by delta, but not past [first, last] in the direction of the move; a window
// already outside may still come back.
int nudged(int pos, int delta, int first, int last) {
    const long long target = (long long)pos + delta;
    if (delta < 0 && target < first) return qMin(pos, first);
    if (delta > 0 && target > last) return qMax(pos, last);
    return int(target);
}
} // namespace

void TFormLineal::nudge(QKeyCombination key) {
    // Arrow keys place the ruler pixel by pixel, with Shift ten at a time. A nudge never
    // snaps, and it stops where the window would leave the desktop: the top-left corner
    // stays on it and at least kNudgeKeep pixels of the window stay in view. For a turned
    // ruler that holds for what is drawn, its turned box.
    const int step = key.keyboardModifiers() & Qt::ShiftModifier ? zv::commands::kFarNudgeStep
                                                                 : zv::commands::kNudgeStep;
    const QRect desktop = zv::desktopRect();
    const QRect drawn = m_turning->drawnRect(bounds());
    const QPoint shift = drawn.topLeft() - bounds().topLeft();
    const int lastLeft = desktop.x() + desktop.width() - qMin(kNudgeKeep, drawn.width());
    const int lastTop = desktop.y() + desktop.height() - qMin(kNudgeKeep, drawn.height());
    switch (key.key()) {
    case Qt::Key_Left:
        setLeft(nudged(drawn.x(), -step, desktop.x(), lastLeft) - shift.x());
        break;
    case Qt::Key_Right:
        setLeft(nudged(drawn.x(), step, desktop.x(), lastLeft) - shift.x());
        break;
    case Qt::Key_Up:
        setTop(nudged(drawn.y(), -step, desktop.y(), lastTop) - shift.y());
        break;
    case Qt::Key_Down:
        setTop(nudged(drawn.y(), step, desktop.y(), lastTop) - shift.y());
        break;
    default:
        break;
    }
    m_turning->followPlace();
}

void TFormLineal::closeEvent(QCloseEvent* e) {
    if (m_owner && !m_dismissed) {
        // Whichever ruler is closed this way, the program ends with all of them saved.
        e->accept();
        m_owner->endProgram();
        return;
    }
    if (!m_closing) {
        m_closing = true;
        saveAtClosing();
    }
    e->accept();
    // The offset dialog and any about box go with the ruler window.
    QCoreApplication::quit();
}

// --- settings -------------------------------------------------------------------------------

void TFormLineal::restoreSettings() {
    // A stored length that is not a positive number (a damaged file) would leave a ruler
    // without length, invisible: such a value keeps the length the ruler has.
    const int defaultLength = qMax(zvXYRul1->Width(), zvXYRul1->Height());
    zv::settings::restore({OvcIniFileStore, OvcComponentState, OvcFormState,
                           [this] { m_aids->read(*OvcIniFileStore); }});
    if (zvXYRul1->Width() <= 0) zvXYRul1->setWidth(vertical() ? kThickness : defaultLength);
    if (zvXYRul1->Height() <= 0) zvXYRul1->setHeight(vertical() ? defaultLength : kThickness);

    // The restored sizes take effect, and the thickness; the marks and the stacking followed
    // their values as they were read.
    const int clientWidth = zvXYRul1->Width();
    const int clientHeight = zvXYRul1->Height();
    setClientWidth(clientWidth);
    setClientHeight(clientHeight);
    FormResize();
    m_aids->apply();
    keepDrawnRulerOnScreen();
}

void TFormLineal::keepDrawnRulerOnScreen() {
    // The stored place was checked for the unturned rectangle; a turned ruler is drawn
    // elsewhere, and the same rule holds for that: on no screen, it goes to the first
    // screen's top-left corner.
    if (!m_turning->turned()) return;
    const QRect drawn = m_turning->drawnRect(bounds());
    const QList<QRect> screens = screenRects();
    if (screens.isEmpty()) return;
    for (const QRect& screen : screens)
        if (screen.intersects(drawn)) return;
    const QPoint to = screens.first().topLeft() - (drawn.topLeft() - bounds().topLeft());
    setPosition(to.x(), to.y());
    m_turning->followPlace();
}

void TFormLineal::saveAtClosing() {
    zv::settings::saveAtClosing({OvcIniFileStore, OvcComponentState, OvcFormState, {}, [this] {
                                     m_aids->save(*OvcIniFileStore);
                                 }});
}

void TFormLineal::saveAtDestruction() {
    zv::settings::saveAtDestruction({OvcIniFileStore, OvcComponentState, OvcFormState, {}, [this] {
                                         m_aids->save(*OvcIniFileStore);
                                     }});
}

QString TFormLineal::section() const {
    return OvcComponentState->Section();
}

void TFormLineal::moveToSection(const QString& section) {
    OvcComponentState->setSection(section);
    OvcFormState->setSection(section);
    m_aids->moveTo(zv::settings::aidsSectionOf(section));
}

void TFormLineal::setSavesChoices(bool on) {
    m_aids->setSavesChoices(on);
}

void TFormLineal::dismiss() {
    m_dismissed = true;
    m_closing = true;
    if (m_offset) m_offset->hide();
    hide();
}

RulerValues TFormLineal::values() const {
    RulerValues v;
    zvXYRul1->model().fill(v);
    // The ruler's own length, turned or flat.
    v.length = vertical() ? zvXYRul1->Height() : zvXYRul1->Width();
    v.place = QPoint(Left(), Top());
    v.framed = framed();
    v.stayOnTop = stayOnTop();
    return v;
}

void TFormLineal::takeValues(const RulerValues& v) {
    GeometryBatch batch(this);
    // Flat first: the length and the orientation are those of the flat ruler, which then
    // turns to its angle.
    RulerValues flat = v;
    flat.angle = 0;
    zvXYRul1->model().take(flat);
    setFramed(v.framed);
    if (vertical())
        setClientHeight(v.length);
    else
        setClientWidth(v.length);
    FormResize();
    setStayOnTop(v.stayOnTop);
    setPosition(v.place.x(), v.place.y());
    zvXYRul1->setAngle(v.angle);
    m_aids->followPlace();
    zv::settings::madeFromValues({OvcIniFileStore, OvcComponentState, OvcFormState});
}

FormStateTarget::ShowState TFormLineal::showState() const {
    if (isMinimized()) return Minimized;
    if (isMaximized()) return Maximized;
    return isVisible() ? Normal : m_showState;
}

void TFormLineal::setShowState(ShowState state) {
    m_showState = state;
    if (isVisible()) showAsStored();
}

void TFormLineal::showAsStored() {
    switch (m_showState) {
    case Minimized:
        showMinimized();
        break;
    case Maximized:
        showMaximized();
        break;
    default:
        show();
        break;
    }
}

QList<QRect> TFormLineal::screenRects() const {
    QList<QRect> rects;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) rects << primary->geometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) rects << screen->geometry();
    return rects;
}
