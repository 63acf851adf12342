// Shows a white window with one black band across it, as something on the screen for the
// ruler to measure: stripes <left> <top> <width> <height> <band from> <band to>, the band's
// columns given on the screen, both included. Runs until it is killed.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

#include <cstdio>

namespace {
class Stripes : public QRasterWindow {
public:
    Stripes(int from, int to) : m_from(from), m_to(to) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
        p.fillRect(QRect(m_from - x(), 0, m_to - m_from + 1, height()), Qt::black);
    }

private:
    int m_from;
    int m_to;
};
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 7) {
        std::fputs("stripes <left> <top> <width> <height> <band from> <band to>\n", stderr);
        return 2;
    }
    Stripes w(a[5].toInt(), a[6].toInt());
    w.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
               Qt::WindowDoesNotAcceptFocus);
    w.setTitle(QStringLiteral("Streifen"));
    w.setGeometry(a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt());
    w.show();
    return app.exec();
}
