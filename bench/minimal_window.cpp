// The yardstick for the start-up and hover benchmarks: the least a Qt Widgets program needs
// to show a frameless 525 x 27 window (or as wide as its one argument says) that paints a
// rectangle in the ruler's colour. It marks the steps of its start as the ruler does
// (platform/StartSteps.h), so that bench/startup can set the two starts side by side.

#include "platform/StartSteps.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdlib>

namespace {
class MinimalWindow : public QWidget {
public:
    explicit MinimalWindow(int width)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setWindowTitle(QStringLiteral("Minimal Window"));
        setGeometry(0, 0, width, 27);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        zv::startsteps::finish("first paint");
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 255, 128));
    }
};
} // namespace

int main(int argc, char** argv) {
    zv::startsteps::mark("main");
    QApplication app(argc, argv);
    zv::startsteps::mark("application made");
    const int width = argc > 1 ? std::atoi(argv[1]) : 0;
    MinimalWindow w(width > 0 ? width : 525);
    w.show();
    zv::startsteps::mark("window shown");
    return app.exec();
}
