#include "window/ScaleAid.h"

#include "dialogs/Scale.h"
#include "platform/DesktopScale.h"
#include "ruler/Scale.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"

#include <QWidget>

ScaleAid::ScaleAid(QWidget& window, TzvXYRul& ruler, Extras& extras, QObject* parent)
    : QObject(parent), m_window(window), m_ruler(ruler), m_extras(extras) {
    follow();
    connect(&m_extras, &Extras::textChanged, this, [this](Extras::Aid aid) {
        if (aid == Extras::Aid::Scale) follow();
    });
}

DrawingScale ScaleAid::scaleOf(const std::optional<QString>& stored) {
    if (!stored) return DrawingScale();
    return DrawingScale::fromStoredText(*stored).value_or(DrawingScale());
}

void ScaleAid::follow() {
    m_ruler.setDrawingScale(scaleOf(m_extras.text(Extras::Aid::Scale)));
}

void ScaleAid::choose() {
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
    // The same scale again is no change, so a file without the key stays without it; a
    // damaged text is replaced by any scale the user confirms.
    const std::optional<QString> stored = m_extras.text(Extras::Aid::Scale);
    const std::optional<DrawingScale> inEffect =
        stored ? DrawingScale::fromStoredText(*stored) : DrawingScale();
    if (inEffect == *chosen) return;
    m_extras.setText(Extras::Aid::Scale, chosen->storedText());
}
