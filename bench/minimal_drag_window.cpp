// The yardstick for the drag benchmark: the least a Qt Widgets window does to be dragged
// by the mouse, a frameless 525 x 27 window that moves itself on each mouse move with the
// left button held, painting a rectangle in the ruler's colour.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {
class MinimalDragWindow : public QWidget {
public:
    MinimalDragWindow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setWindowTitle(QStringLiteral("Minimal Drag Window"));
        setGeometry(0, 0, 525, 27);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 255, 128));
    }
    void mousePressEvent(QMouseEvent* e) override { m_press = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton) move(e->globalPosition().toPoint() - m_press);
    }

private:
    QPoint m_press;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MinimalDragWindow w;
    w.show();
    return app.exec();
}
