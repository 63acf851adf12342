// The yardstick for the start-up benchmark: the least a Qt Widgets program needs to show a
// frameless 525 x 27 window that paints a rectangle in the ruler's colour.

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
class MinimalWindow : public QWidget {
public:
    MinimalWindow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setWindowTitle(QStringLiteral("Minimal Window"));
        setGeometry(0, 0, 525, 27);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 255, 128));
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MinimalWindow w;
    w.show();
    return app.exec();
}
