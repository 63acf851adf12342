#include "window/TrueSize.h"

#include <QCoreApplication>

#include "dialogs/Calibrate.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/MonitorChanges.h"
#include "platform/Screen.h"
#include "ruler/Turn.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"
#include "window/AidFlags.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

TrueSize::TrueSize(TForm& form, TzvXYRul& ruler, Extras& extras, QObject* parent)
    : QObject(parent), m_form(form), m_ruler(ruler), m_extras(extras) {
    setObjectName(QStringLiteral("TrueSize"));
    // Moves and resizes (drags, snaps, arrow keys, a turn, the restore at start) may bring
    // the ruler onto another monitor or turn it to the other axis.
    form.installEventFilter(this);
    ruler.installEventFilter(this);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watchScreen(s);
        followMonitorLater();
    });
    // The screen is still listed while it is being removed: look once it is gone.
    connect(qApp, &QGuiApplication::screenRemoved, this, &TrueSize::followMonitorLater);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &TrueSize::followMonitorLater);
    for (QScreen* s : QGuiApplication::screens())
        watchScreen(s);
    // What the X server reports, also the changes Qt takes in without a signal.
    connect(new zv::MonitorChanges(this), &zv::MonitorChanges::changed, this,
            &TrueSize::followMonitorLater);
    // A turn changes the axis; a hidden window sees its resize only once it shows, and the
    // window takes its new size after the ruler turned: look once the turn is done.
    connect(&ruler, &TzvXYRul::orientationChanged, this, &TrueSize::followMonitorLater);
    // The resolution along a turned axis depends on the axis' direction.
    connect(&ruler, &TzvXYRul::angleChanged, this, &TrueSize::followMonitor);
    // True size switched, a calibration set or removed, by the user or by reading the file.
    zv::window::onFlag(extras, Extras::Aid::TrueSize, this, [this](bool) { followMonitor(); });
    connect(&extras, &Extras::calibrationsChanged, this, &TrueSize::followMonitor);
}

void TrueSize::setOn(bool on) {
    m_extras.setFlag(Extras::Aid::TrueSize, on);
    if (!on) return;
    const zv::MonitorInfo m = monitor();
    const zv::TrueResolution r =
        zv::trueResolution(m, axis(), m_extras.calibration(m), zv::screenPixelsPerInch(&m_ruler));
    const QString key = Extras::calibrationKey(m);
    if (!r.usable() && !m_told.contains(key)) {
        m_told.insert(key);
        offerCalibration(m);
    }
}

void TrueSize::watchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &TrueSize::followMonitorLater);
    connect(screen, &QScreen::physicalSizeChanged, this, &TrueSize::followMonitorLater);
}

void TrueSize::followMonitorLater() {
    if (m_followPending) return;
    m_followPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followPending = false;
            followMonitor();
        },
        Qt::QueuedConnection);
}

void TrueSize::offerCalibration(const zv::MonitorInfo& m) {
    QMessageBox box(
        QMessageBox::Information, m_form.windowTitle(),
        QCoreApplication::translate("TrueSize",
                                    "Der Bildschirm %1 meldet keine brauchbare Grösse. Das Lineal "
                                    "misst dort weiter mit %2 Pixeln pro Inch, bis er "
                                    "kalibriert ist.")
            .arg(m.name.isEmpty() ? QCoreApplication::translate("TrueSize", "(ohne Namen)")
                                  : m.name)
            .arg(zv::screenPixelsPerInch(&m_ruler)),
        QMessageBox::NoButton, &m_form);
    box.setObjectName(QStringLiteral("NoUsableSizeBox"));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* calibrateButton = box.addButton(
        QCoreApplication::translate("TrueSize", "Kalibrieren"), QMessageBox::AcceptRole);
    calibrateButton->setObjectName(QStringLiteral("btnKalibrieren"));
    QPushButton* cancel = box.addButton(QCoreApplication::translate("TrueSize", "Abbrechen"),
                                        QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnAbbrechen"));
    box.setDefaultButton(calibrateButton);
    box.setEscapeButton(cancel);
    zv::execDialog(box);
    if (box.clickedButton() == calibrateButton) calibrate();
}

void TrueSize::calibrate() {
    const zv::MonitorInfo m = monitor();
    const zv::Axis a = axis();
    const QString key = Extras::calibrationKey(m);
    CalibrateInput input{
        m, a,
        zv::trueResolution(m, a, m_extras.calibration(key), zv::screenPixelsPerInch(&m_ruler))};
    CalibrationDialog dialog(input, &m_form);
    dialog.setObjectName(QStringLiteral("FormCalibrate"));
    zv::execDialog(dialog);
    const CalibrateResult result = dialog.result();
    switch (result.action) {
    case CalibrateResult::Action::Accepted:
        m_extras.setCalibration(key, a, result.pixelsPerInch);
        break;
    case CalibrateResult::Action::Reset:
        m_extras.removeCalibration(key);
        break;
    case CalibrateResult::Action::Cancelled:
        break;
    }
}

zv::MonitorInfo TrueSize::monitor() const {
    // The unturned ruler's top-left corner, which a turn leaves where it is.
    return zv::monitorAt(m_form.bounds().topLeft());
}

zv::Axis TrueSize::axis() const {
    return m_ruler.HRuler() ? zv::Axis::Horizontal : zv::Axis::Vertical;
}

double TrueSize::wantedResolution() const {
    const double logical = zv::screenPixelsPerInch(&m_ruler);
    if (!m_extras.flag(Extras::Aid::TrueSize)) return logical;
    const zv::MonitorInfo m = monitor();
    const std::optional<zv::Calibration> c = m_extras.calibration(m);
    const int tenths = m_ruler.angle();
    if (!tenths) return zv::trueResolution(m, axis(), c, logical).pixelsPerInch;
    // Along a turned axis both resolutions of the monitor take part.
    return zv::turn::axisResolution(
        zv::trueResolution(m, zv::Axis::Horizontal, c, logical).pixelsPerInch,
        zv::trueResolution(m, zv::Axis::Vertical, c, logical).pixelsPerInch, tenths,
        m_ruler.HRuler());
}

void TrueSize::followMonitor() {
    m_ruler.setScaleResolution(wantedResolution());
}

bool TrueSize::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == &m_form) followMonitor();
        break;
    case QEvent::Show:
        // The window system may report a move late or merge it with others; the window's
        // change of screen and the end of a drag are looked at once more.
        if (watched == &m_form && m_form.windowHandle() && !m_screenWatched) {
            m_screenWatched = true;
            connect(m_form.windowHandle(), &QWindow::screenChanged, this,
                    &TrueSize::followMonitorLater);
        }
        break;
    case QEvent::MouseButtonRelease:
        followMonitorLater();
        break;
    default:
        break;
    }
    return false;
}
