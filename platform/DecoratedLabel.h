#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

namespace zv {
// The decorated title's colour arithmetic, as plain functions so that it can be checked
// without drawing. Each channel is rounded half to even.

// Colour of the highlight copy at distance d (depth … 1) from the face: evenly from
// `far` at distance `depth` to `near` at distance 1.
QColor highlightColor(int d, const QColor& far = QColor(128, 0, 0),
                      const QColor& near = QColor(255, 255, 0), int depth = 10);
// Colour of band i (0 … bands − 1) of the face's vertical gradient.
QColor faceBandColor(int i, const QColor& top = QColor(255, 0, 0),
                     const QColor& bottom = QColor(255, 255, 0), int bands = 16);

struct BandRows {
    int first; // first row of the band
    int end;   // one past its last row
    bool operator==(const BandRows&) const = default;
};
// Rows of band i for a label H pixels high whose face starts `offset` rows down.
BandRows faceBandRows(int i, int H, int offset = 10, int bands = 16);
} // namespace zv

// A transparent title label with a graduated highlight (copies of the text stepping up and
// to the left, from the highlight colour to the font colour), an extruded shadow and a
// face filled with a vertical gradient. The whole label is drawn off-screen into an image
// with a transparent background and copied onto the parent in one piece, so it never
// flickers while the copies are laid down.
class DecoratedLabel : public QWidget {
    Q_OBJECT
public:
    explicit DecoratedLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    // The font colour: the nearest highlight copy and the gradient's lower end.
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& c);

    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor& c);
    int highlightDepth() const { return m_highlightDepth; }
    void setHighlightDepth(int depth);

    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& c);
    int shadowDepth() const { return m_shadowDepth; }
    void setShadowDepth(int depth);

    // The gradient's upper end.
    QColor faceColor() const { return m_faceColor; }
    void setFaceColor(const QColor& c);

    // The off-screen picture of the label at its current size and font.
    QImage render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Draws the text in one colour with its top-left at `origin`, broken into lines at
    // spaces when it is wider than the label, cut at the image's right edge.
    void drawTextLayer(QImage& target, QPoint origin, const QColor& color) const;
    QImage faceLayer(QPoint origin) const;

    QString m_text;
    QColor m_fontColor{255, 255, 0};
    QColor m_highlightColor{128, 0, 0};
    int m_highlightDepth = 10;
    QColor m_shadowColor{128, 0, 0};
    int m_shadowDepth = 0;
    QColor m_faceColor{255, 0, 0};
};
