#pragma once
#include "platform/Colors.h"
#include "platform/Font.h"

#include <QWidget>

class Canvas;
class QMenu;

// The measuring scale: a rectangle in one colour with ticks and labels along one edge.
// A child widget without a native window; its container sizes it.
class TzvXYRul : public QWidget {
    Q_OBJECT
    // Properties every control has, reached by name by the settings store.
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(TFont* Font READ Font WRITE setFont)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE setParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE setParentFont)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(TPositionH PositionH READ PositionH WRITE setPositionH)
    Q_PROPERTY(TPositionV PositionV READ PositionV WRITE setPositionV)
    Q_PROPERTY(bool HRuler READ HRuler)
    Q_PROPERTY(TUnits Units READ Units WRITE setUnits)
    Q_PROPERTY(int Offset READ Offset WRITE setOffset)
    Q_PROPERTY(TOffsetUnits OffsetUnit READ OffsetUnit WRITE setOffsetUnit)

public:
    enum TPositionH : quint8 { alhNone, alhBottom, alhTop };
    Q_ENUM(TPositionH)
    enum TPositionV : quint8 { alvNone, alvRight, alvLeft };
    Q_ENUM(TPositionV)
    enum TUnits : quint8 { unCM, unInches, unPixel, unPica };
    Q_ENUM(TUnits)
    enum TOffsetUnits : quint8 { unMM10, unInch128, unOnePixel, unOnePica };
    Q_ENUM(TOffsetUnits)
    enum TAlign : quint8 { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)

    explicit TzvXYRul(QWidget* owner = nullptr);

    QString Name() const { return objectName(); }
    void setName(const QString& n) { setObjectName(n); }
    int Tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void setLeft(int v) { setBounds(v, y(), width(), height()); }
    void setTop(int v) { setBounds(x(), v, width(), height()); }
    void setWidth(int v) { setBounds(x(), y(), v, height()); }
    void setHeight(int v) { setBounds(x(), y(), width(), v); }
    void setBounds(int left, int top, int width, int height);
    QString Hint() const { return toolTip(); }
    void setHint(const QString& h) { setToolTip(h); }
    TAlign Align() const { return m_align; }
    void setAlign(TAlign a);
    // Follows the container's client rectangle when aligned to the client.
    void alignTo(const QRect& clientRect);

    TColor Color() const { return m_color; }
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

    TPositionH PositionH() const { return m_positionH; }
    TPositionV PositionV() const { return m_positionV; }
    bool HRuler() const { return m_hRuler; }
    TUnits Units() const { return m_units; }
    qint32 Offset() const { return m_offset; }
    TOffsetUnits OffsetUnit() const { return m_offsetUnit; }
    void setPositionH(TPositionH v);
    void setPositionV(TPositionV v);
    void setUnits(TUnits v);
    void setOffset(qint32 v);
    void setOffsetUnit(TOffsetUnits v);

    // Draws the whole scale on the surface, at the program's screen resolution.
    void Paint(Canvas& canvas) const;

    // How many repaints have been requested since construction.
    int repaintRequests() const { return m_repaintRequests; }

Q_SIGNALS:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, Qt::MouseButtons buttons,
                   int x, int y);
    // x, y relative to the control; global: the pointer's screen position at the event.
    void MouseMove(Qt::KeyboardModifiers shift, Qt::MouseButtons buttons, int x, int y,
                   QPoint global);
    void DblClick();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Invalidate();

    int m_tag = 0;
    TAlign m_align = alNone;
    TColor m_color = zv::clBtnFace;
    TFont* m_font;
    bool m_parentColor = true;
    bool m_parentFont = true;
    bool m_showHint = true;
    QMenu* m_popupMenu = nullptr;
    TPositionH m_positionH = alhNone;
    TPositionV m_positionV = alvNone;
    bool m_hRuler = false;
    TUnits m_units = unCM;
    qint32 m_offset = 0;
    TOffsetUnits m_offsetUnit = unOnePixel;
    int m_repaintRequests = 0;
};
