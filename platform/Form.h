#pragma once
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

// A top-level form as the program's windows know it: outer Left, Top, Width and Height
// that take effect at once, a border style, a stacking style, and a sizeable tool-window
// frame drawn by the form itself (border, caption bar with the caption and a close
// button), so the outer sizes hold exactly with or without a window manager.
//
// Geometry: inside a handler the bounds may be set several times (move, then size, then
// move again). Within a GeometryBatch every write changes a pending rectangle, which the
// reads return at once, and the window system gets one request at the end of the batch,
// so it never shows a size or place in between. Size changes run the form's resize
// handling at once, inside the batch too.
class TForm : public QWidget {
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

    // Measurements of the tool-window frame.
    static constexpr int kBorder = 4;
    static constexpr int kCaptionBar = 17;
    static constexpr int kCloseButton = 13;
    // The smallest outer length either way while the frame is on.
    static constexpr int kMinimumFramed = 2 * kBorder + kCloseButton + 8;
    // The largest coordinate and size the window system takes.
    static constexpr int kMaxCoordinate = 32767;

    explicit TForm(QWidget* parent = nullptr,
                   Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint);

    // Outer bounds in screen pixels, frame included.
    int Left() const { return bounds().x(); }
    int Top() const { return bounds().y(); }
    int Width() const { return bounds().width(); }
    int Height() const { return bounds().height(); }
    void setLeft(int v) { setBounds(v, Top(), Width(), Height()); }
    void setTop(int v) { setBounds(Left(), v, Width(), Height()); }
    void setWidth(int v) { setBounds(Left(), Top(), v, Height()); }
    void setHeight(int v) { setBounds(Left(), Top(), Width(), v); }
    void setBounds(int left, int top, int width, int height);
    // The bounds as the handlers see them: the pending ones inside a batch.
    QRect bounds() const { return m_batch > 0 ? m_pending : m_layout ? m_laidOut : geometry(); }
    int ClientWidth() const { return clientRectangle().width(); }
    int ClientHeight() const { return clientRectangle().height(); }
    void setClientWidth(int v);
    void setClientHeight(int v);
    // The client area in form coordinates: inside the frame when there is one.
    QRect clientRectangle() const;

    QString Caption() const { return m_caption; }
    void setCaption(const QString& c);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(TFormBorderStyle s);
    TFormStyle FormStyle() const { return m_formStyle; }
    void setFormStyle(TFormStyle s);

    // Whether the window's pixels carry an alpha channel, so that a compositing window
    // system shows what lies beneath where they are not opaque. Without one (the default)
    // the window is opaque. The alpha channel is chosen with the native window, so a change
    // re-creates it; it keeps its place, size, stacking, shape and the keyboard.
    bool hasAlphaChannel() const { return testAttribute(Qt::WA_TranslucentBackground); }
    void setAlphaChannel(bool on);
    // How many times the native window was re-created for its alpha channel.
    int alphaChannelChanges() const { return m_alphaChanges; }

    // The bounds of the normal show state: for a maximised or minimised form the ones it
    // goes back to.
    QRect normalBounds() const;

    // Gathers the geometry writes of one handler into one request to the window system.
    // Batches nest; the outermost one applies.
    class GeometryBatch {
    public:
        explicit GeometryBatch(TForm* form);
        ~GeometryBatch();
        GeometryBatch(const GeometryBatch&) = delete;
        GeometryBatch& operator=(const GeometryBatch&) = delete;

    private:
        TForm* m_form;
    };

    // How many times the form has asked the window system for a new geometry.
    int geometryRequests() const { return m_geometryRequests; }

    // Lays the window out otherwise than as its bounds: with a layout, the window system
    // gets layout(bounds) while Left, Top, Width, Height and the normal bounds keep
    // describing the bounds (a form drawn turned covers the bounding box of its turned
    // bounds). Without one, the default, the window is its bounds. The window is placed
    // anew at once, or in a batch by the batch's one request; the layout must depend on
    // the bounds' size alone for where the window lies relative to them.
    using WindowLayout = std::function<QRect(const QRect& bounds)>;
    void setWindowLayout(WindowLayout layout);
    bool hasWindowLayout() const { return bool(m_layout); }
    // The window's rectangle for the bounds, as the layout has it.
    QRect windowRect(const QRect& bounds) const { return m_layout ? m_layout(bounds) : bounds; }

Q_SIGNALS:
    // The frame came or went, the stacking changed: only real changes are told.
    void borderStyleChanged(TForm::TFormBorderStyle style);
    void formStyleChanged(TForm::TFormStyle style);

protected:
    // Runs whenever the size changes, at once: the place for a size rule and for laying
    // out the client area. The default does nothing.
    virtual void resized() {}
    // The close button of the frame was clicked. The default closes the form.
    virtual void closeButtonClicked() { close(); }

    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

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
    int frameHitTest(QPoint p) const;
    QRect closeButtonRect() const;
    void updateFrameCursor(QPoint p);
    void sizeChanged();
    void applyPending();
    void noteSystemBounds();
    void noteRequestedBounds();
    void requestWindow(const QRect& bounds);
    // A native window made anew goes to `bounds`, within a batch by the batch's one request.
    void placeNewWindow(const QRect& bounds);
    void followSystemBounds();

    QString m_caption;
    TFormBorderStyle m_borderStyle = bsNone;
    TFormStyle m_formStyle = fsNormal;
    // The native window was re-created within a batch: its end places it even unmoved.
    bool m_placeAgain = false;
    int m_batch = 0;
    QRect m_pending;
    QSize m_handledSize;
    int m_geometryRequests = 0;
    int m_alphaChanges = 0;
    // With a window layout, the bounds last asked for or moved by the window system (the
    // window's geometry is then the layout's rectangle, not the bounds).
    WindowLayout m_layout;
    QRect m_laidOut;
    // Frame interaction: what was grabbed, where, and the bounds at that moment.
    int m_frameGrab = HitNone;
    QPoint m_grabGlobal;
    QRect m_grabBounds;
    bool m_closePressed = false;
    // The normal show state's bounds (see noteSystemBounds).
    QRect m_normalBounds;
    QTimer m_normalCheck;
    int m_inSystemResize = 0;
};
