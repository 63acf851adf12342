#include "dialogs/Calibrate.h"

#include "platform/Language.h"
#include <QCoreApplication>

#include "dialogs/CalibrationBar.h"
#include "dialogs/Named.h"
#include "dialogs/WindowHints.h"
#include "platform/Screen.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zv::calibrate {

double pixelsPerInch(int barPixels, double referenceMm) {
    const double ppi = double(barPixels) * MillimetresPerInch / referenceMm;
    if (std::isnan(ppi)) return MinPixelsPerInch;
    return std::clamp(ppi, MinPixelsPerInch, MaxPixelsPerInch);
}

int barPixels(double ppi, double referenceMm) {
    return std::max(1, zv::roundEven(ppi * referenceMm / MillimetresPerInch));
}

BarRange barRange(double referenceMm, int availablePixels) {
    // The small allowance keeps a length that gives exactly 50 or 600 from being lost to
    // the rounding of the product.
    const double shortest = MinPixelsPerInch * referenceMm / MillimetresPerInch;
    const double longest = MaxPixelsPerInch * referenceMm / MillimetresPerInch;
    BarRange r;
    r.minimum = std::max(1, int(std::ceil(shortest - 1e-9)));
    r.maximum = std::min(availablePixels, int(std::floor(longest + 1e-9)));
    return r;
}

std::optional<double> parseMillimetres(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,6})(?:[.,](\\d{1,6}))?\\s*(?:mm)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString number = m.captured(1);
    if (m.hasCaptured(2)) number += QLatin1Char('.') + m.captured(2);
    const double mm = number.toDouble();
    if (mm < MinReferenceMillimetres || mm > MaxReferenceMillimetres) return std::nullopt;
    return mm;
}

using zv::named;

namespace {
// "1000 mm", not "1.000 mm", which would read as one millimetre.
QLocale numbers() {
    return zv::language::numberLocale();
}
} // namespace

QString formatPixelsPerInch(double ppi) {
    return numbers().toString(ppi, 'f', 2);
}

QString formatMillimetres(double mm) {
    QString text = numbers().toString(mm, 'f', 2);
    // "85,60" reads as "85,6", "597,00" as "597".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(zv::language::decimalSign())) text.chop(1);
    return text;
}

} // namespace zv::calibrate

namespace {

using namespace zv::calibrate;

QString monitorText(const zv::MonitorInfo& m) {
    const QString name =
        m.name.isEmpty() ? QCoreApplication::translate("Calibrate", "Monitor") : m.name;
    QString text = QCoreApplication::translate("Calibrate", "%1: %2 × %3 Pixel, ")
                       .arg(name)
                       .arg(m.geometry.width())
                       .arg(m.geometry.height());
    const QString size = QStringLiteral("%1 × %2 mm")
                             .arg(formatMillimetres(std::max(0.0, m.physicalSizeMm.width())),
                                  formatMillimetres(std::max(0.0, m.physicalSizeMm.height())));
    if (zv::reportedSizePlausible(m))
        return text + QCoreApplication::translate("Calibrate", "meldet %1").arg(size);
    if (!(m.physicalSizeMm.width() > 0) && !(m.physicalSizeMm.height() > 0))
        return text + QCoreApplication::translate("Calibrate", "meldet keine Grösse");
    return text +
           QCoreApplication::translate("Calibrate", "meldet %1, keine brauchbare Grösse").arg(size);
}

QString currentText(const zv::TrueResolution& r) {
    QString source;
    switch (r.source) {
    case zv::ResolutionSource::Calibration:
        source = QCoreApplication::translate("Calibrate", "kalibriert");
        break;
    case zv::ResolutionSource::Reported:
        source = QCoreApplication::translate("Calibrate", "aus der gemeldeten Grösse");
        break;
    case zv::ResolutionSource::Logical:
        source = QCoreApplication::translate("Calibrate", "logische Auflösung des Desktops");
        break;
    }
    return QCoreApplication::translate("Calibrate", "Bisher: %1 Pixel pro Zoll (%2)")
        .arg(formatPixelsPerInch(r.pixelsPerInch), source);
}

int axisExtent(const zv::MonitorInfo& m, zv::Axis axis) {
    return axis == zv::Axis::Horizontal ? m.geometry.width() : m.geometry.height();
}

} // namespace

CalibrationDialog::CalibrationDialog(const CalibrateInput& input, QWidget* parent)
    : QDialog(parent, zv::closeOnlyDialog()), m_input(input) {
    setObjectName(QStringLiteral("FormCalibrate"));
    setWindowTitle(horizontal()
                       ? QCoreApplication::translate("Calibrate", "Kalibrieren: waagrecht")
                       : QCoreApplication::translate("Calibrate", "Kalibrieren: senkrecht"));
    setModal(true);

    // Without a believable start (a damaged value handed in), the bar starts at the
    // logical resolution.
    m_ppi = zv::isAcceptedPixelsPerInch(input.current.pixelsPerInch)
                ? input.current.pixelsPerInch
                : double(zv::screenPixelsPerInch(this));
    m_ppi = std::clamp(m_ppi, zv::MinPixelsPerInch, zv::MaxPixelsPerInch);

    createControls();
    layOut();
    connectControls();

    referenceChanged();
    adjustSize();
}

bool CalibrationDialog::horizontal() const {
    return m_input.axis == zv::Axis::Horizontal;
}

void CalibrationDialog::createControls() {
    LabelMonitor = named(new QLabel(monitorText(m_input.monitor), this), "LabelMonitor");
    LabelCurrent = named(new QLabel(currentText(m_input.current), this), "LabelCurrent");

    GroupReference =
        named(new QGroupBox(QCoreApplication::translate("Calibrate", "Vergleichsgegenstand"), this),
              "GroupReference");
    rbCard = named(
        new QRadioButton(QCoreApplication::translate("Calibrate", "Bankkarte, lange Seite (%1 mm)")
                             .arg(numbers().toString(BankCardMillimetres, 'f', 2)),
                         GroupReference),
        "rbCard");
    rbRuler =
        named(new QRadioButton(QCoreApplication::translate("Calibrate", "10 cm eines Lineals"),
                               GroupReference),
              "rbRuler");
    rbOwn = named(
        new QRadioButton(QCoreApplication::translate("Calibrate", "Eigene Länge:"), GroupReference),
        "rbOwn");
    EditLength = named(new QLineEdit(GroupReference), "EditLength");
    EditLength->setPlaceholderText(QCoreApplication::translate("Calibrate", "z. B. 53,98"));
    EditLength->setMaximumWidth(90);
    LabelMm = named(new QLabel(QStringLiteral("mm"), GroupReference), "LabelMm");
    rbCard->setChecked(true);

    LabelHint = named(
        new QLabel(QCoreApplication::translate(
                       "Calibrate", "Halten Sie den Gegenstand %1 an den Bildschirm, ein Ende an "
                                    "die rote Linie am Anfang des Balkens, und ziehen Sie das "
                                    "Ende des Balkens mit der Maus an sein anderes Ende. "
                                    "Pfeiltasten: 1 Pixel, mit Umschalttaste 10 Pixel.")
                       .arg(horizontal() ? QCoreApplication::translate("Calibrate", "waagrecht")
                                         : QCoreApplication::translate("Calibrate", "senkrecht")),
                   this),
        "LabelHint");
    LabelHint->setWordWrap(true);

    const int extent = std::max(MinimumExtent, axisExtent(m_input.monitor, m_input.axis) -
                                                   ReservedPixels - 2 * CalibrationBar::Inset);
    Bar = named(new CalibrationBar(m_input.axis, extent, BarRoom, this), "Bar");
    LabelResult = named(new QLabel(this), "LabelResult");
    // Wrapped, so that a longer text takes another line rather than widening the dialog.
    LabelResult->setWordWrap(true);
    QFont bold = LabelResult->font();
    bold.setBold(true);
    LabelResult->setFont(bold);

    btnOK = named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    btnReset =
        named(new QPushButton(QCoreApplication::translate("Calibrate", "Zurücksetzen"), this),
              "btnReset");
    btnCancel = named(new QPushButton(QCoreApplication::translate("Calibrate", "Abbrechen"), this),
                      "btnCancel");
    btnOK->setDefault(true);
    btnReset->setToolTip(
        QCoreApplication::translate("Calibrate", "Die Kalibrierung dieses Monitors löschen"));
    // Only a stored calibration can be removed.
    btnReset->setEnabled(m_input.current.source == zv::ResolutionSource::Calibration);
}

void CalibrationDialog::layOut() {
    auto* own = new QHBoxLayout;
    own->addWidget(rbOwn);
    own->addWidget(EditLength);
    own->addWidget(LabelMm);
    own->addStretch();
    auto* group = new QVBoxLayout(GroupReference);
    group->addWidget(rbCard);
    group->addWidget(rbRuler);
    group->addLayout(own);

    auto* texts = new QVBoxLayout;
    texts->addWidget(LabelMonitor);
    texts->addWidget(LabelCurrent);
    texts->addWidget(GroupReference);
    texts->addWidget(LabelHint);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnReset);
    buttons->addWidget(btnCancel);

    auto* main = new QVBoxLayout(this);
    if (horizontal()) {
        // Read from the top: what to do, the bar to do it with, what it gives. The texts are
        // as wide as the bar's room at first and keep that width, so that a long bar does
        // not draw them out into long lines.
        LabelHint->setMinimumWidth(Bar->width());
        auto* left = new QHBoxLayout;
        left->addLayout(texts);
        left->addStretch();
        main->addLayout(left);
        main->addWidget(Bar, 0, Qt::AlignLeft);
        main->addWidget(LabelResult);
    } else {
        // A vertical bar stands beside the texts.
        LabelHint->setMinimumWidth(320);
        texts->addWidget(LabelResult);
        texts->addStretch();
        auto* beside = new QHBoxLayout;
        beside->addWidget(Bar, 0, Qt::AlignTop);
        beside->addLayout(texts);
        main->addLayout(beside);
    }
    main->addStretch();
    main->addLayout(buttons);

    // The bar comes first, so that the arrow keys work from the moment the dialog opens.
    setTabOrder(Bar, rbCard);
    setTabOrder(rbCard, rbRuler);
    setTabOrder(rbRuler, rbOwn);
    setTabOrder(rbOwn, EditLength);
    setTabOrder(EditLength, btnOK);
    setTabOrder(btnOK, btnReset);
    setTabOrder(btnReset, btnCancel);
    Bar->setFocus(Qt::OtherFocusReason);
}

void CalibrationDialog::connectControls() {
    connect(Bar, &CalibrationBar::lengthChanged, this, &CalibrationDialog::barMoved);
    for (QRadioButton* rb : {rbCard, rbRuler, rbOwn})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on) referenceChanged();
        });
    // Choosing "Eigene Länge" by hand leads on to the field for it.
    connect(rbOwn, &QRadioButton::clicked, this, [this] {
        EditLength->setFocus(Qt::OtherFocusReason);
        EditLength->selectAll();
    });
    connect(EditLength, &QLineEdit::textEdited, this, [this] {
        if (rbOwn->isChecked())
            referenceChanged();
        else
            rbOwn->setChecked(true);
    });
    connect(btnOK, &QPushButton::clicked, this, &CalibrationDialog::okClick);
    connect(btnReset, &QPushButton::clicked, this, &CalibrationDialog::resetClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<double> CalibrationDialog::referenceMillimetres() const {
    if (rbCard->isChecked()) return BankCardMillimetres;
    if (rbRuler->isChecked()) return RulerMillimetres;
    return parseMillimetres(EditLength->text());
}

std::optional<double> CalibrationDialog::pixelsPerInch() const {
    const auto mm = referenceMillimetres();
    if (!mm) return std::nullopt;
    const BarRange range = barRange(*mm, Bar->extent());
    if (!range.valid()) return std::nullopt;
    return zv::calibrate::pixelsPerInch(Bar->length(), *mm);
}

void CalibrationDialog::referenceChanged() {
    const auto mm = referenceMillimetres();
    if (mm) {
        const BarRange range = barRange(*mm, Bar->extent());
        if (range.valid()) {
            // Not a move of the user's: the resolution to carry over stays as it was, so
            // that switching back and forth does not let the rounding wander.
            const QSignalBlocker quiet(Bar);
            Bar->setRange(range.minimum, range.maximum);
            Bar->setLength(barPixels(m_ppi, *mm));
        }
    }
    showResult();
}

void CalibrationDialog::barMoved() {
    if (const auto ppi = pixelsPerInch()) m_ppi = *ppi;
    showResult();
}

void CalibrationDialog::showResult() {
    const auto mm = referenceMillimetres();
    const auto ppi = pixelsPerInch();
    Bar->setEnabled(ppi.has_value());
    btnOK->setEnabled(ppi.has_value());
    if (!mm) {
        LabelResult->setText(
            QCoreApplication::translate("Calibrate", "Bitte eine Länge von %1 bis %2 mm eingeben.")
                .arg(formatMillimetres(MinReferenceMillimetres),
                     formatMillimetres(MaxReferenceMillimetres)));
    } else if (!ppi) {
        LabelResult->setText(
            QCoreApplication::translate("Calibrate", "%1 mm sind zu lang für diesen Monitor.")
                .arg(formatMillimetres(*mm)));
    } else {
        LabelResult->setText(
            QCoreApplication::translate("Calibrate", "%1 Pixel auf %2 mm: %3 Pixel pro Zoll")
                .arg(Bar->length())
                .arg(formatMillimetres(*mm), formatPixelsPerInch(*ppi)));
    }
}

void CalibrationDialog::okClick() {
    const auto ppi = pixelsPerInch();
    if (!ppi) return;
    m_result = {CalibrateResult::Action::Accepted, *ppi};
    accept();
}

void CalibrationDialog::resetClick() {
    m_result = {CalibrateResult::Action::Reset, 0};
    accept();
}

void CalibrationDialog::showEvent(QShowEvent* event) {
    // On the monitor being calibrated, centred and wholly inside it where it fits. The
    // frame counts where the platform knows it by now (a window manager's only later).
    keepOnMonitor(true);
    QDialog::showEvent(event);
    Bar->setFocus(Qt::OtherFocusReason);
}

void CalibrationDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Grown with a long bar: pushed back inside the monitor, and only then, so that the
    // bar's start stays where the user holds the object against it.
    if (isVisible()) keepOnMonitor(false);
}

void CalibrationDialog::keepOnMonitor(bool centre) {
    const QRect screen = m_input.monitor.geometry;
    if (screen.isEmpty()) return;
    QRect r(frameGeometry().topLeft(), frameGeometry().size());
    if (centre) r.moveCenter(screen.center());
    r.moveLeft(std::max(screen.left(), std::min(r.left(), screen.right() - r.width() + 1)));
    r.moveTop(std::max(screen.top(), std::min(r.top(), screen.bottom() - r.height() + 1)));
    if (r.topLeft() != frameGeometry().topLeft()) move(r.topLeft());
}
