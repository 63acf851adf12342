#pragma once
#include "platform/Actions.h"
#include "platform/ColorDialog.h"
#include "platform/FontDialog.h"
#include "platform/Form.h"
#include "ruler/zvXYRul.h"
#include "settings/OvcFormState.h"

#include <QList>

class MeasuringAids;
class QMenu;
class ShortcutDispatcher;
class TOvcComponentState;
class TOvcIniFileStore;

// The ruler window: a frameless top-level form whose client area is the ruler. It holds
// the command menu and the actions, keeps the ruler at a fixed thickness, moves when the
// ruler is dragged, and wires the settings.
class TFormLineal : public TForm, public FormStateTarget {
    Q_OBJECT

public:
    // How much of the window an arrow-key nudge keeps on the desktop.
    static constexpr int kNudgeKeep = 20;
    // Thickness of the ruler window by orientation and frame.
    static constexpr int kThickness = 27;
    static constexpr int kThicknessFramedV = 35;
    static constexpr int kThicknessFramedH = 54;

    // settingsFolder puts the settings file there instead of the chosen place (for tests).
    explicit TFormLineal(QWidget* parent = nullptr, const QString& settingsFolder = {});
    ~TFormLineal() override;

    // Members, under the names the settings and the tests use.
    TzvXYRul* zvXYRul1;
    QMenu* PopupMenu1;
    TMenuItem* Pixel;
    TMenuItem* Picas;
    TMenuItem* N1;
    TMenuItem* N2;
    TMenuItem* N3;
    TFontDialog* FontDialog1;
    TColorDialog* ColorDialog1;
    TMenuItem* Inches;
    TMenuItem* Zentimeter;
    TMenuItem* Vertikal;
    TMenuItem* Farbe;
    TMenuItem* Schrift;
    TMenuItem* Titel;
    TMenuItem* Offset;
    TMenuItem* Beenden;
    TMenuItem* Vordergrund;
    TMenuItem* ueber;
    TOvcComponentState* OvcComponentState;
    TOvcIniFileStore* OvcIniFileStore;
    TOvcFormState* OvcFormState;
    QObject* ActionList1;
    TAction* ActionCM;
    TAction* ActionInch;
    TAction* ActionPixel;
    TAction* ActionPica;
    TAction* ActionOffset;
    TAction* ActionVertikal;
    TAction* ActionVordergrund;
    TAction* ActionFarbe;
    TAction* ActionSchrift;
    TAction* ActionGroesse;
    TAction* ActionUeber;
    TAction* ActionTransparenz;
    TMenuItem* ActionTransparenz1;
    // The measuring aids and true size, with their submenu after "Grösse".
    MeasuringAids* Messhilfen = nullptr;

    // The actions of ActionList1, in declared order.
    const QList<TAction*>& actionList() const { return m_actions; }

    // Handlers.
    void FormCreate();
    void FormResize();
    void UpdateUnitChecks();
    void ZentimeterClick();
    void InchesClick();
    void PixelClick();
    void PicasClick();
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

    int PressX = 0;
    int PressY = 0;

    // Shows the window in the show state the settings asked for.
    void Show();
    // Saves the settings as at closing, without closing (the session is ending).
    void SaveForSessionEnd();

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

    // The whole desktop over all monitors.
    static QRect desktopRect();
    // The top-left corner of the primary screen: the first place of the window.
    static QPoint primaryScreenOrigin();

protected:
    void FormResizeEvent() override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TAction* addAction(const QString& name, QKeyCombination key, void (TFormLineal::*handler)());
    TMenuItem* addItem(const QString& name, const QString& caption, TAction* action);
    void createMenu();
    void applyUnit(TzvXYRul::TUnits units);
    void restoreSettings();
    void saveAtClosing();
    void saveAtDestruction();

    QList<TAction*> m_actions;
    ShortcutDispatcher* m_dispatcher = nullptr;
    bool m_closing = false;
    ShowState m_showState = Normal;
};

// The ruler window, reachable program-wide.
extern TFormLineal* FormLineal;
