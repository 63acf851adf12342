#pragma once
#include "platform/Actions.h"
#include "platform/ColorDialog.h"
#include "platform/FontDialog.h"
#include "platform/Form.h"
#include "ruler/zvXYRul.h"
#include "settings/OvcFormState.h"
#include "window/Commands.h"
#include "window/WindowSizes.h"

#include <QList>
#include <memory>

class Extras;
class MeasuringAids;
class QMenu;
class TFormOffset;
class TOvcComponentState;
class TOvcIniFileStore;
class Turning;

class TFormLineal;

// The program around several ruler windows: what they share and what reaches beyond one.
class RulerOwner {
public:
    // The one store of the settings file, and the program's choices (the aids' switches and
    // the calibrations), which the owner reads before its rulers and writes with them.
    virtual TOvcIniFileStore* sharedStore() = 0;
    virtual Extras* sharedChoices() = 0;
    // "Neues Lineal" and "Lineal schliessen", asked by that ruler.
    virtual void openFrom(TFormLineal& ruler) = 0;
    virtual void closeRuler(TFormLineal& ruler) = 0;
    // "Beenden", Alt+F4: every ruler saves and the program ends.
    virtual void endProgram() = 0;

protected:
    ~RulerOwner() = default;
};

// The ruler window: a frameless top-level form whose client area is the ruler. It holds
// the command menu and the actions, keeps the ruler at a fixed thickness, moves when the
// ruler is dragged, and wires the settings. Its commands come from the one table
// (window/Commands.h); the measuring aids and true size are helpers it builds.
class TFormLineal : public TForm, public FormStateTarget {
    Q_OBJECT

public:
    static constexpr int kNudgeKeep = zv::window::kNudgeKeep;
    static constexpr int kThickness = zv::window::kThickness;
    static constexpr int kThicknessFramedV = zv::window::kThicknessFramedV;
    static constexpr int kThicknessFramedH = zv::window::kThicknessFramedH;

    // settingsFolder puts the settings file there instead of the chosen place (for tests).
    // section is the window's section of the settings file: each ruler has its own.
    // owner is the program that holds several rulers; without one the window is a program
    // of its own, with its own store and choices, and closing it ends the event loop.
    // The window starts with a new ruler's values and reads no file: its maker restores it
    // (restore) or gives it values (takeValues) before it is shown.
    explicit TFormLineal(QWidget* parent = nullptr, const QString& settingsFolder = {},
                         const QString& section = QString(zv::settings::Section),
                         RulerOwner* owner = nullptr);
    ~TFormLineal() override;

    // A window that is a program of its own, restored from its section of the file.
    static std::unique_ptr<TFormLineal>
    restored(const QString& settingsFolder = {},
             const QString& section = QString(zv::settings::Section));
    // Takes the stored values of the window's section, as its start does. The store reads
    // the file once for it, or once for every ruler of the program while its owner holds
    // the file open.
    void restore();

    // Every value of the ruler, and a window made from them. Nothing but values: not the
    // pinned marks, not the settings' section.
    RulerValues values() const;
    void takeValues(const RulerValues& values);

    // The parts the window's code and its settings table (window/SettingsRows.h) reach. The
    // menu rows and actions are the commands' (commands()), under their object names.
    TzvXYRul* zvXYRul1;
    QMenu* PopupMenu1;
    TFontDialog* FontDialog1;
    TColorDialog* ColorDialog1;
    TOvcComponentState* OvcComponentState;
    TOvcIniFileStore* OvcIniFileStore;
    TOvcFormState* OvcFormState;

    // What the marks of "Vertikal", "Vordergrund" and "Grösse" show, read and set where it
    // is kept: the orientation is the ruler's, the stacking and the frame are the form's.
    // The window's shape follows each change, whoever makes it.
    bool vertical() const { return zvXYRul1->Vertical(); }
    void setVertical(bool on) { zvXYRul1->setVertical(on); }
    bool stayOnTop() const { return FormStyle() == fsStayOnTop; }
    void setStayOnTop(bool on) { setFormStyle(on ? fsStayOnTop : fsNormal); }
    bool framed() const { return BorderStyle() != bsNone; }
    // The frame keeps the ruler's scale where it is on the screen; a turned ruler has none.
    void setFramed(bool on);

    // Every action of the program, in the commands' order.
    const QList<TAction*>& actionList() const;
    // The commands, their actions and menu rows.
    Commands& commands() const { return *m_commands; }
    // This ruler's offset dialog: made hidden when first asked for, then kept, and gone
    // with the window.
    TFormOffset* offsetDialog();

    // Handlers.
    void FormCreate();
    void FormResize();
    void ZentimeterClick();
    void InchesClick();
    void PixelClick();
    void PicasClick();
    // A unit of the four, or one beside them, as the user chooses it.
    void chooseUnits(TzvXYRul::TUnits units);
    void chooseExtraUnit(TzvXYRul::TExtraUnit unit);
    void OffsetClick();
    void TransparenzClick();
    void VertikalClick();
    void VordergrundClick();
    void TitelClick();
    void FarbeClick();
    void SchriftClick();
    void ueberClick();
    void FormCloseClick();
    void zvXYRul1MouseDown(Qt::MouseButton button, int x, int y);
    void zvXYRul1MouseMove(Qt::MouseButtons buttons, int x, int y, QPoint globalPos);
    // Where the last press on the ruler was, in the ruler's pixels.
    QPoint pressPosition() const { return QPoint(m_pressX, m_pressY); }

    // Shows the window in the show state the settings asked for.
    void showAsStored();

    // The window's section of the settings file.
    QString section() const;
    // The window keeps its settings in another section from now on, in full at the next save.
    void moveToSection(const QString& section);
    // Saves the settings as at closing (the owner saves all its rulers at once).
    void saveSettings() { saveAtClosing(); }
    // Whether this window's save writes the program's choices too.
    void setSavesChoices(bool on);
    // Closed alone: nothing of it is saved any more, and it goes without ending anything.
    void dismiss();
    // After a move by the program: a turned ruler that is drawn on no screen comes back to
    // the first screen, as at start.
    void keepOnScreen() { keepDrawnRulerOnScreen(); }

    // What the window-state store needs.
    int Left() const override { return TForm::Left(); }
    int Top() const override { return TForm::Top(); }
    int Width() const override { return TForm::Width(); }
    int Height() const override { return TForm::Height(); }
    QRect normalBounds() const override { return TForm::normalBounds(); }
    void setPosition(int left, int top) override { setBounds(left, top, Width(), Height()); }
    ShowState showState() const override;
    void setShowState(ShowState state) override;
    bool applicationMinimized() const override { return isMinimized(); }
    QList<QRect> screenRects() const override;

protected:
    void resized() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void createMenu();
    // The marks show the values where they are kept, and the window follows the ruler.
    void showMarks();
    void followOrientation(bool horizontal);
    // What each command does; a switch over every id, so none is left without a handler.
    Commands::Handler handlerOf(Cmd id);
    void nudge(QKeyCombination key);
    void keepDrawnRulerOnScreen();
    void restoreSettings();
    void saveAtClosing();
    void saveAtDestruction();

    int m_pressX = 0;
    int m_pressY = 0;
    Commands* m_commands = nullptr;
    MeasuringAids* m_aids = nullptr;
    Turning* m_turning = nullptr;
    // A window of its own, not a child: it stacks and moves by itself.
    std::unique_ptr<TFormOffset> m_offset;
    bool m_closing = false;
    bool m_dismissed = false;
    RulerOwner* m_owner = nullptr;
    ShowState m_showState = Normal;
};
