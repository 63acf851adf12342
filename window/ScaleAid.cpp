#include "window/ScaleAid.h"

#include "dialogs/Scale.h"
#include "platform/DesktopScale.h"
#include "ruler/Scale.h"
#include "ruler/zvXYRul.h"

#include <QApplication>
#include <QWidget>

ScaleAid::ScaleAid(QWidget& window, TzvXYRul& ruler, QObject* parent)
    : QObject(parent), m_window(window), m_ruler(ruler) {}

void ScaleAid::choose() {
    // Not offered for a unit of the screen itself; its row is disabled then.
    if (!drawingScaleApplies(m_ruler.state())) {
        QApplication::beep();
        return;
    }
    ScaleInput input;
    input.current = m_ruler.drawingScale();
    // The newest mark is the reference of the readout: the distance the user pinned last.
    const QList<int>& marks = m_ruler.marks();
    if (marks.size() >= 2)
        input.markPixels = qAbs(qint64(marks[marks.size() - 1]) - marks[marks.size() - 2]);
    input.units = m_ruler.Units();
    input.resolution = m_ruler.scaleResolution();
    input.devicePixelRatio = zv::desktopScale(m_window.screen());
    const std::optional<DrawingScale> chosen = ScaleDialog::Execute(input, &m_window);
    if (!chosen) return;
    m_ruler.setDrawingScale(*chosen);
    Q_EMIT confirmed(*chosen);
}
