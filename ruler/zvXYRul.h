#pragma once
#include "platform/Colors.h"
#include "platform/Font.h"
#include "ruler/Edges.h"
#include "ruler/PointerTracker.h"
#include "ruler/RulerTypes.h"
#include "ruler/RulerValues.h"
#include "ruler/ScaleImage.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class Canvas;
class DrawingScale;
class QMenu;
class RulerModel;
struct AidsState;
struct RulerPaintState;
struct RulerState;
namespace zv::turn {
class TurnedRuler;
}

// The measuring scale: a rectangle in one colour with ticks and labels along one edge.
// A child widget without a native window; its container sizes it.
//
// On top of the scale it shows the measuring aids: while the pointer is over the ruler a
// red line at the pointer with a readout of its distance from the scale's zero, and the
// marks pinned with the middle button. The scale is painted once into an image and kept
// until the state, the size or the resolution changes, so a pointer move repaints only
// the strips where the line and its readout were and are.
class TzvXYRul : public QWidget, public RulerTypes, private PointerTracker::Control {
    Q_OBJECT
    // Properties every control has, reachable by name through Qt's property system.
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(RulerTypes::TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(TFont* Font READ Font WRITE setFont)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE setParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE setParentFont)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(RulerTypes::TPositionH PositionH READ PositionH WRITE setPositionH)
    Q_PROPERTY(RulerTypes::TPositionV PositionV READ PositionV WRITE setPositionV)
    Q_PROPERTY(bool HRuler READ HRuler)
    Q_PROPERTY(RulerTypes::TUnits Units READ Units WRITE setUnits)
    Q_PROPERTY(int Offset READ Offset WRITE setOffset)
    Q_PROPERTY(RulerTypes::TOffsetUnits OffsetUnit READ OffsetUnit WRITE setOffsetUnit)
    Q_PROPERTY(bool ShowPointer READ ShowPointer WRITE setShowPointer)

public:
    explicit TzvXYRul(QWidget* owner = nullptr);
    ~TzvXYRul() override;

    QString Name() const { return objectName(); }
    void setName(const QString& n) { setObjectName(n); }
    int Tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    // The ruler's own rectangle: while it is turned, the unturned one (see setAngle).
    int Left() const { return m_tenths ? m_unturned.x() : x(); }
    int Top() const { return m_tenths ? m_unturned.y() : y(); }
    int Width() const { return m_tenths ? m_unturned.width() : width(); }
    int Height() const { return m_tenths ? m_unturned.height() : height(); }
    void setLeft(int v) { setBounds(v, Top(), Width(), Height()); }
    void setTop(int v) { setBounds(Left(), v, Width(), Height()); }
    void setWidth(int v) { setBounds(Left(), Top(), v, Height()); }
    void setHeight(int v) { setBounds(Left(), Top(), Width(), v); }
    void setBounds(int left, int top, int width, int height);
    QString Hint() const { return toolTip(); }
    void setHint(const QString& h) { setToolTip(h); }
    TAlign Align() const { return m_align; }
    void setAlign(TAlign a);
    // Follows the container's client rectangle when aligned to the client; not while
    // turned, when the client rectangle is the turned ruler's box.
    void alignTo(const QRect& clientRect);

    // The angle the ruler lies at, in tenths of a degree, counter-clockwise on the screen
    // (taken into -179,9°..180,0°); 0, flat, for a new ruler. While turned, Left, Top,
    // Width, Height and setBounds describe the unturned ruler, and the control covers that
    // ruler's bounding box turned about its top-left corner, drawing the scale turned and
    // nothing beside it; pointer places are projected onto the ruler's axis, and the
    // pointer line and the marks stand across the ruler there.
    int angle() const { return m_tenths; }
    void setAngle(int tenths);

    TColor Color() const;
    void setColor(TColor c);
    TFont* Font() const { return m_font; }
    void setFont(TFont* f);
    bool ParentColor() const { return m_parentColor; }
    void setParentColor(bool v) { m_parentColor = v; }
    bool ParentFont() const { return m_parentFont; }
    void setParentFont(bool v) { m_parentFont = v; }
    bool ShowHint() const { return m_showHint; }
    void setShowHint(bool v) { m_showHint = v; }
    QMenu* PopupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu* m) { m_popupMenu = m; }

    TPositionH PositionH() const;
    TPositionV PositionV() const;
    bool HRuler() const;
    TUnits Units() const;
    // The unit beside the four that the scale shows instead of Units, or exNone.
    TExtraUnit ExtraUnit() const;
    qint32 Offset() const;
    TOffsetUnits OffsetUnit() const;
    void setPositionH(TPositionH v);
    void setPositionV(TPositionV v);
    // The orientation alone: upright, the ticks on the right; flat, the ticks at the bottom.
    // The orientation it has already leaves the ticks where they are.
    bool Vertical() const { return !HRuler(); }
    void setVertical(bool v);
    void setUnits(TUnits v);
    void setExtraUnit(TExtraUnit v);
    void setOffset(qint32 v);
    void setOffsetUnit(TOffsetUnits v);

    // All of the above as one value.
    const RulerState& state() const { return *m_state; }
    // The owner of the ruler's values, which the control follows: a value written there
    // repaints the control as one written through the control's property.
    RulerModel& model() const { return *m_model; }

    // The resolution, in pixels per inch, from which the scale's centimetres, inches and
    // picas and the offset units other than pixels are computed. Until it is set, the
    // program's logical screen resolution. Values are taken within 1 to 10000 (not a
    // number is ignored); a change repaints the scale. Fonts keep the logical resolution.
    double scaleResolution() const;
    void setScaleResolution(double r);

    // The pointer line and its readout (on for a new control: kShowPointer). Pinned marks
    // show either way. A property of the control, as its unit is: in the program the
    // ruler shows what the program's choice says (the "Zeigerposition" row of the aids'
    // table holds that default), whatever a control alone starts with.
    static constexpr bool kShowPointer = true;
    bool ShowPointer() const;
    void setShowPointer(bool v);

    // Where the pointer is along the scale (x on a horizontal ruler, y on a vertical one,
    // in the ruler's own pixels) while it is over the ruler.
    std::optional<int> pointerPosition() const { return m_tracker.pointer(); }
    // The pinned marks along the scale, in the order pinned; the last one is the readout's
    // reference. A middle click pins one, or removes one within 2 pixels of it; at most 16.
    // A change of orientation clears them, as their places no longer mean anything.
    const QList<int>& marks() const { return m_tracker.marks(); }
    int markCount() const { return int(marks().size()); }
    void clearMarks();
    // The readout's reading as shown, or as it would be shown at the pointer's last place
    // over the ruler (also while the pointer line is off); empty before the pointer has been
    // over the ruler since it was created or turned. Under a drawing scale other than 1:1
    // it is the scaled reading alone: the readout box adds the scale after it.
    QString readoutText() const;

    // What the window layer may do to the pointer's place before the ruler uses it: the
    // place along the scale the pointer is at, and the keys held, give the place the line,
    // the readout, a middle-click mark and the copied reading take (an edge on the screen
    // nearby, say), and whether it was moved. Asked only while the pointer is over the ruler
    // and the left button is not dragging it; none (the default) leaves the place alone.
    using PlaceAdjuster = PointerTracker::PlaceAdjuster;
    void setPlaceAdjuster(PlaceAdjuster adjuster);
    // Asks the adjuster again for the pointer's place, as when the pointer moved: after what
    // it reads changed (the keys held, a picture that has come).
    void adjustPointerAgain();
    // The place the pointer is at before adjusting, and whether the place used was moved.
    std::optional<int> unadjustedPointerPosition() const { return m_tracker.unadjusted(); }
    bool pointerAdjusted() const { return m_tracker.adjusted(); }

    // The drawing scale under which the readout reads (1:1 for a new ruler). The painted
    // scale stays in screen units; only the readings change.
    const DrawingScale& drawingScale() const { return *m_drawingScale; }
    // The drawing scale the readings are under: 1:1 for a unit it does not apply to.
    const DrawingScale& appliedDrawingScale() const;
    void setDrawingScale(const DrawingScale& scale);

    // The alpha (0..255) the body's colour is shown with: the opacity's while the body
    // shows through (the window has an alpha channel), else 255, opaque, as for a new
    // ruler. The ticks, numbers and aids stay opaque.
    int bodyAlpha() const;
    bool bodyShowsThrough() const { return m_bodyShowsThrough; }
    void setBodyShowsThrough(bool on);

    // Draws the whole scale on the surface, at the scale resolution.
    void Paint(Canvas& canvas) const;
    // Draws the measuring aids as they stand over a scale already drawn.
    void paintAidsOn(Canvas& canvas) const;

    // How many repaints have been requested since construction.
    int repaintRequests() const { return m_repaintRequests; }

Q_SIGNALS:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, Qt::MouseButtons buttons,
                   int x, int y);
    // x, y relative to the control; global: the pointer's screen position at the event.
    void MouseMove(Qt::KeyboardModifiers shift, Qt::MouseButtons buttons, int x, int y,
                   QPoint global);
    void DblClick();
    // The ruler turned between horizontal and vertical.
    void orientationChanged(bool horizontal);
    void unitsChanged(RulerTypes::TUnits units);
    // The ruler was laid at another angle (tenths of a degree) or under another drawing scale.
    void angleChanged(int tenths);
    void drawingScaleChanged();
    // The pointer's place on the scale (or whether it is over the ruler at all) changed.
    void pointerPlaceChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The size of the scale: the control's own, or the unturned ruler's while turned.
    QSize rulerSize() const;
    zv::turn::TurnedRuler turn() const;
    std::optional<int> placeOf(QPoint p) const override;
    QRect pointerStripNow() const override;
    QRect markArea(int mark) const override;
    // A rectangle of the flat scale as the part of the control it covers.
    QRect toControl(const QRect& scaleRect) const;
    void placeTurned(const QRect& unturned);
    void paintTurned(QPaintEvent* e);

    // A property changed: the scale is drawn anew and the whole control repainted.
    void Invalidate();
    // What a change of one of the model's values does to the control.
    void follow(RulerValue id);
    // Lays the control out at the model's angle.
    void layAtAngle();
    RulerPaintState paintState() const;
    AidsState aidsState() const;
    // The strip that the pointer line and readout cover now, in the scale's pixels (empty
    // when they do not show).
    QRect pointerStrip() const;
    // The readout text's extent in the ruler's font, as measured for the strip.
    QSize readoutExtent(const QString& text) const;
    // What paintAidsOn draws, on the control itself, with the readout measured as for its strip.
    void paintShownAids(Canvas& canvas) const;
    // Whether there are aids to paint over the scale.
    bool showsAids() const;

    RulerModel* m_model;
    // The model's, read where the control reads them.
    const RulerState* m_state;
    const DrawingScale* m_drawingScale;
    int m_tag = 0;
    TAlign m_align = alNone;
    TFont* m_font;
    // A ruler has a colour and a font of its own, a new one those of RulerState.
    bool m_parentColor = false;
    bool m_parentFont = false;
    bool m_showHint = true;
    QMenu* m_popupMenu = nullptr;
    double m_resolution = 0; // 0: the logical screen resolution
    int m_repaintRequests = 0;
    bool m_bodyShowsThrough = false;

    // The scale as last drawn, flat and turned, and the readout's extent as last measured.
    ScaleImage m_scaleImage;

    bool m_showPointer = kShowPointer;
    // The pointer's place, the marks, and the paced repaints of the strip they show in.
    PointerTracker m_tracker{*this, *this};

    int m_tenths = 0; // the angle the control is laid out at: the model's, once it follows
    QRect m_unturned; // while turned
};
