#pragma once
#include "platform/Actions.h"
#include "platform/ColorDialog.h"
#include "platform/FontDialog.h"
#include "ruler/zvXYRul.h"
#include "settings/OvcFormState.h"

#include <QList>
#include <QWidget>

class QMenu;
class ShortcutDispatcher;
class TOvcComponentState;
class TOvcIniFileStore;

// The ruler window: a frameless top-level window whose client area is the ruler. It
// holds the command menu and the actions, keeps the ruler at a fixed thickness, moves
// when the ruler is dragged and, on request, draws a sizeable tool-window frame itself.
class TFormLineal : public QWidget, public FormStateTarget {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE setClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE setClientHeight)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(TFormBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(TFormStyle FormStyle READ FormStyle WRITE setFormStyle)

public:
    enum TFormBorderStyle : quint8 {
        bsNone,
        bsSingle,
        bsSizeable,
        bsDialog,
        bsToolWindow,
        bsSizeToolWin
    };
    Q_ENUM(TFormBorderStyle)
    enum TFormStyle : quint8 { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
    Q_ENUM(TFormStyle)

    // Frame measurements of the tool-window frame the window draws itself.
    static constexpr int kBorder = 4;
    static constexpr int kCaptionBar = 17;
    // The largest coordinate and size the window system takes.
    static constexpr int kMaxCoordinate = 32767;
    // How much of the window an arrow-key nudge keeps on the desktop.
    static constexpr int kNudgeKeep = 20;
    // Thickness of the ruler window by orientation and frame.
    static constexpr int kThickness = 27;
    static constexpr int kThicknessFramedV = 35;
    static constexpr int kThicknessFramedH = 54;

    explicit TFormLineal(QWidget* parent = nullptr);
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

    // Outer bounds in screen pixels, frame included; each setter takes effect at once.
    int Left() const override { return geometry().x(); }
    int Top() const override { return geometry().y(); }
    int Width() const override { return geometry().width(); }
    int Height() const override { return geometry().height(); }
    void setLeft(int v) { setBounds(v, Top(), Width(), Height()); }
    void setTop(int v) { setBounds(Left(), v, Width(), Height()); }
    void setWidth(int v) { setBounds(Left(), Top(), v, Height()); }
    void setHeight(int v) { setBounds(Left(), Top(), Width(), v); }
    void setBounds(int left, int top, int width, int height);
    int ClientWidth() const { return clientRectangle().width(); }
    int ClientHeight() const { return clientRectangle().height(); }
    void setClientWidth(int v);
    void setClientHeight(int v);
    // The client area in window coordinates: inside the frame when there is one.
    QRect clientRectangle() const;

    QString Caption() const { return m_caption; }
    void setCaption(const QString& c);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(TFormBorderStyle s);
    TFormStyle FormStyle() const { return m_formStyle; }
    void setFormStyle(TFormStyle s);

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
    void setPosition(int left, int top) override { setBounds(left, top, Width(), Height()); }
    QRect normalBounds() const override;
    ShowState showState() const override;
    void setShowState(ShowState state) override;
    bool applicationMinimized() const override { return isMinimized(); }
    QList<QRect> screenRects() const override;

    // The whole desktop over all monitors.
    static QRect desktopRect();
    // The top-left corner of the primary screen: the first place of the window.
    static QPoint primaryScreenOrigin();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    enum FrameHit {
        HitNone = 0,
        HitLeft = 1,
        HitRight = 2,
        HitTop = 4,
        HitBottom = 8,
        HitCaption = 16,
        HitClose = 32
    };
    TAction* addAction(const QString& name, QKeyCombination key, void (TFormLineal::*handler)());
    TMenuItem* addItem(const QString& name, const QString& caption, TAction* action);
    void createMenu();
    void handleResize();
    void applyUnit(TzvXYRul::TUnits units);
    int frameHitTest(QPoint p) const;
    QRect closeButtonRect() const;
    void updateFrameCursor(QPoint p);
    void restoreSettings();
    void saveAtClosing();
    void saveAtDestruction();

    QString m_caption = QStringLiteral("Zelvor-Lineal");
    TFormBorderStyle m_borderStyle = bsNone;
    TFormStyle m_formStyle = fsStayOnTop;
    QList<TAction*> m_actions;
    ShortcutDispatcher* m_dispatcher = nullptr;
    bool m_resizeSeen = false;
    bool m_closing = false;
    // Frame interaction: what was grabbed, where, and the bounds at that moment.
    int m_frameGrab = HitNone;
    QPoint m_grabGlobal;
    QRect m_grabBounds;
    bool m_closePressed = false;
    ShowState m_showState = Normal;
    // The bounds of the normal show state, which a maximised window goes back to.
    QRect m_normalBounds;
    bool m_normalCheckPending = false;
    int m_inSystemResize = 0;
    void noteSystemBounds();
    void noteRequestedBounds();
};

// The ruler window, reachable program-wide.
extern TFormLineal* FormLineal;
