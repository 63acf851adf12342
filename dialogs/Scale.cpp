/*
 * Turns a chosen entry, a typed A:B or zoom, or a length between two marks into one DrawingScale.
 * The free functions do the arithmetic and word the error messages; the dialog class keeps its
 * list and two text fields in step with them. Each user edit runs a handler that refreshes the
 * other controls and sets m_fromMarks, which tells okClick() which field to read. Code that fills
 * a control must not look like a user edit, so the handlers rely on setText() not emitting
 * textEdited and on blocked list signals. The result is set only by an accepted OK.
 */
#include "dialogs/Scale.h"

#include "platform/Language.h"
#include <QCoreApplication>

#include "dialogs/Named.h"
#include "dialogs/WindowHints.h"
#include "platform/Dialogs.h"
#include "ruler/Reading.h"
#include "ruler/RulerPaint.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

namespace zv::scaledialog {

QStringList commonScales() {
    return {QStringLiteral("1:1"),     QStringLiteral("1:2"),     QStringLiteral("1:5"),
            QStringLiteral("1:10"),    QStringLiteral("1:20"),    QStringLiteral("1:25"),
            QStringLiteral("1:50"),    QStringLiteral("1:100"),   QStringLiteral("1:200"),
            QStringLiteral("1:250"),   QStringLiteral("1:500"),   QStringLiteral("1:1000"),
            QStringLiteral("1:2000"),  QStringLiteral("1:5000"),  QStringLiteral("1:10000"),
            QStringLiteral("1:25000"), QStringLiteral("1:50000"), QStringLiteral("1:100000"),
            QStringLiteral("2:1"),     QStringLiteral("5:1"),     QStringLiteral("10:1")};
}

// The ratio becomes a per cent figure with at most two decimals: 1.25 gives 125, and 1.33333 gives
// 133.33. A ratio that is not finite, zero or negative gives no entry.
std::optional<DesktopEntry> desktopEntry(double ratio) {
    if (!std::isfinite(ratio) || ratio <= 0) return std::nullopt;
    // Desktops scale in steps of a quarter or so; two decimals of a per cent are plenty.
    const double percent = std::nearbyint(ratio * 10000.0) / 100.0;
    // Tested after rounding, so a ratio such as 1.00001 also counts as unscaled and adds no entry.
    if (percent == 100.0) return std::nullopt;
    const auto scale = scaleFromZoom(percent);
    if (!scale) return std::nullopt;
    // The shortest form drops trailing zeros, so 125 shows as "125 %" and not "125.00 %".
    const QString zoom =
        zv::language::numberLocale().toString(percent, 'f', QLocale::FloatingPointShortest) +
        QStringLiteral(" %");
    return DesktopEntry{QCoreApplication::translate("Scale", "Desktop-Skalierung %1").arg(zoom),
                        zoom, *scale};
}

using zv::named;

namespace {
// The names are in lower case because the typed unit is lowered before it is compared. A unit with
// a single name fills the second slot with nullptr, which the search has to skip.
struct LengthUnit {
    const char* names[2];
    // How many of the unit make one inch, so screen inches times this value is a length in that
    // unit.
    double perInch; // 0: pixels
};
constexpr LengthUnit kUnits[] = {
    {{"mm", nullptr}, 25.4},      {{"cm", nullptr}, 2.54}, {{"m", nullptr}, 0.0254},
    {{"km", nullptr}, 0.0000254}, {{"inch", "in"}, 1.0},   {{"ft", nullptr}, 1.0 / 12.0},
    {{"pix", "px"}, 0.0},
};

QString unitsList() {
    return QCoreApplication::translate("Scale", "mm, cm, m, km, Inch, ft oder pix");
}
} // namespace

// The checks run from the general to the particular, and the first that fails supplies the
// message. With 480 pixels at a resolution of 96 and "4,75 m" typed, the screen distance is 480 *
// 0.0254 / 96 = 0.127 m, the factor is 37.40..., and the result is 1:37.4.
ScaleEntry scaleFromMarks(const QString& typed, qint64 markPixels, double resolution) {
    // A distance of 0 would make the screen length 0, and the factor is divided by that length.
    if (markPixels == 0)
        return {std::nullopt, QCoreApplication::translate(
                                  "Scale", "Dazu braucht es zwei Markierungen an verschiedenen "
                                           "Stellen (mittlere Maustaste).")};
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {std::nullopt,
                QCoreApplication::translate(
                    "Scale", "Bitte die Länge in der Zeichnung mit Einheit eingeben, etwa "
                             "4,75 m.")};
    // The unit may be missing here so that a bare number gets its own message further down. There
    // is no place for a sign, so "-3 m" is refused as not being a length. The limit of 12 digits
    // on each side bounds the numbers that reach the arithmetic.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,12})(?:([.,])(\\d{1,12}))?\\s*([a-z]*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return {std::nullopt, QCoreApplication::translate(
                                  "Scale", "„%1“ ist keine Länge: bitte eine Zahl und ihre "
                                           "Einheit (%2) eingeben, etwa 4,75 m.")
                                  .arg(t, unitsList())};
    // Asked before the unit is looked at: when it returns a text, that text becomes the message
    // and no scale is worked out.
    if (std::optional<QString> asked = ambiguousPoint(m.captured(1), m.captured(2), m.captured(3)))
        return {std::nullopt, *asked};
    const QString unitName = m.captured(4).toLower();
    if (unitName.isEmpty())
        return {std::nullopt,
                QCoreApplication::translate("Scale", "Bitte die Einheit dazuschreiben: %1.")
                    .arg(unitsList())};
    // Points into kUnits, which outlives the loop. No name occurs twice in the table, so going on
    // after a match cannot change it.
    const LengthUnit* unit = nullptr;
    for (const LengthUnit& u : kUnits)
        for (const char* name : u.names)
            if (name && unitName == QLatin1String(name)) unit = &u;
    if (!unit)
        return {std::nullopt,
                QCoreApplication::translate("Scale", "„%1“ ist keine bekannte Einheit: bitte %2.")
                    .arg(m.captured(4), unitsList())};
    const double length = (m.captured(1) + QLatin1Char('.') + m.captured(3) +
                           (m.captured(3).isEmpty() ? QStringLiteral("0") : QString()))
                              .toDouble();
    // The pattern lets "0" and "0,00" through. They would give a factor of 0 and then a division
    // by it.
    if (!(length > 0))
        return {std::nullopt,
                QCoreApplication::translate("Scale", "Die Länge muss grösser als 0 sein.")};

    // The marks' distance in the typed unit, on the screen.
    const double pixels = std::fabs(double(markPixels));
    // For pixels the resolution plays no part: 640 pix typed for marks 320 pixels apart is a
    // factor of 2, thus 1:2.
    const double onScreen =
        unit->perInch == 0 ? pixels : pixels * unit->perInch / boundedResolution(resolution);
    const double factor = length / onScreen;
    // A factor of 1 or more is written 1:x, a smaller one x:1, so x is at least 1 either way: 0.4
    // becomes 2.5:1. The logarithm below is therefore never negative.
    const bool reduction = factor >= 1;
    const double x = reduction ? factor : 1 / factor;
    // Four significant digits; x >= 1, so at most three decimals.
    const int digits = int(std::floor(std::log10(x))) + 1;
    // A value below 10 keeps three decimals, one below 100 keeps two. From five digits before the
    // point the count is held at 0 and x is rounded to a whole number.
    const int decimals = std::max(0, 4 - digits);
    const double shown = std::nearbyint(x * std::pow(10.0, decimals));
    // Turns the rounded figure into millionths without a second rounding: 37.40 is shown = 3740
    // with two decimals, and 3740 * 10^4 = 37400000.
    const double millionths = shown * std::pow(10.0, 6 - decimals);
    std::optional<DrawingScale> scale;
    // Compared while still a double, since converting a value too large for qint64 is undefined.
    // Beyond the limit the scale stays empty and the range message follows.
    if (millionths <= double(DrawingScale::kMaxPart)) {
        const qint64 part = qint64(millionths);
        scale = reduction ? DrawingScale::fromMillionths(DrawingScale::kOne, part)
                          : DrawingScale::fromMillionths(part, DrawingScale::kOne);
    }
    if (!scale)
        return {std::nullopt,
                QCoreApplication::translate(
                    "Scale", "Das ergäbe einen Massstab ausserhalb von 1:%1 bis %1:1.")
                    .arg(DrawingScale::kMaxFactor)};
    return {scale, QString()};
}

} // namespace zv::scaledialog

namespace {

using namespace zv::scaledialog;

// What an entry of the list puts into the scale field, and its scale.
constexpr int FieldRole = Qt::UserRole;
// Holds the stored text, which selectInList() parses back. Entries are thus matched by their scale
// and not by their visible text, which for the desktop entry is a phrase.
constexpr int ScaleRole = Qt::UserRole + 1;

} // namespace

// The input is copied into m_input, as the handlers need the marks and the resolution for as long
// as the dialog lives. The controls must exist before they are laid out or filled, and the signals
// are connected last.
ScaleDialog::ScaleDialog(const ScaleInput& input, QWidget* parent)
    : QDialog(parent, zv::closeOnlyDialog()), m_input(input) {
    setObjectName(QStringLiteral("FormScale"));
    setWindowTitle(QCoreApplication::translate("Scale", "Massstab"));
    setModal(true);

    createControls();
    layOut();
    EditScale->setText(m_input.current.displayText());
    selectInList(m_input.current);
    // With the whole text selected, the first key typed replaces the current scale.
    EditScale->selectAll();
    EditScale->setFocus(Qt::OtherFocusReason);
    connectControls();
    adjustSize();
}

void ScaleDialog::createControls() {
    const ScaleInput& input = m_input;
    m_labelList = new QLabel(QCoreApplication::translate("Scale", "Übliche Massstäbe:"), this);
    ListScales = named(new QListWidget(this), "ListScales");
    m_labelList->setBuddy(ListScales);
    if (const auto desktop = desktopEntry(input.devicePixelRatio)) {
        auto* item = new QListWidgetItem(desktop->text, ListScales);
        item->setData(FieldRole, desktop->zoom);
        item->setData(ScaleRole, desktop->scale.storedText());
    }
    for (const QString& stored : commonScales()) {
        // Dereferenced without a test, so each text in commonScales() must be one that
        // fromStoredText() accepts.
        const DrawingScale s = *DrawingScale::fromStoredText(stored);
        auto* item = new QListWidgetItem(s.displayText(), ListScales);
        item->setData(FieldRole, s.displayText());
        item->setData(ScaleRole, stored);
    }
    // Some nine rows show at once; the rest scroll.
    ListScales->setMinimumHeight(9 * ListScales->fontMetrics().height());

    m_labelScale =
        new QLabel(QCoreApplication::translate("Scale", "&Massstab (A:B oder Zoom in %):"), this);
    EditScale = named(new QLineEdit(this), "EditScale");
    EditScale->setPlaceholderText(
        QCoreApplication::translate("Scale", "z. B. 1:100, 1:33,3 oder 200 %"));
    m_labelScale->setBuddy(EditScale);
    m_labelMeaning = new QLabel(
        QCoreApplication::translate("Scale", "A auf dem Bildschirm sind B in der Zeichnung."),
        this);

    LabelMarks = named(new QLabel(this), "LabelMarks");
    LabelMarks->setWordWrap(true);
    EditMarks = named(new QLineEdit(this), "EditMarks");
    LabelMarks->setBuddy(EditMarks);
    // Two marks at the same place count as no marks, in line with the refusal of 0 in
    // scaleFromMarks().
    const bool haveMarks = input.markPixels && *input.markPixels != 0;
    if (haveMarks) {
        // The distance may carry a sign; the label shows only its size.
        const qint64 d = std::llabs(*input.markPixels);
        LabelMarks->setText(
            QCoreApplication::translate(
                "Scale", "Aus Mar&kierungen: die letzten zwei liegen auf dem Bildschirm %1 "
                         "auseinander. In der Zeichnung sind das:")
                .arg(stepsText(input.units, readingSteps(input.units, d, input.resolution))));
        EditMarks->setPlaceholderText(input.units == RulerTypes::unInches
                                          ? QCoreApplication::translate("Scale", "z. B. 12,5 ft")
                                      : input.units == RulerTypes::unPixel
                                          ? QCoreApplication::translate("Scale", "z. B. 640 pix")
                                          : QCoreApplication::translate("Scale", "z. B. 4,75 m"));
    } else {
        LabelMarks->setText(
            QCoreApplication::translate("Scale", "Aus Markierungen: dazu zwei Markierungen mit der "
                                                 "mittleren Maustaste setzen."));
    }
    // While the field is disabled the user cannot edit it, so m_fromMarks stays false and OK reads
    // the scale field.
    LabelMarks->setEnabled(haveMarks);
    EditMarks->setEnabled(haveMarks);

    LabelMessage = named(new QLabel(this), "LabelMessage");
    LabelMessage->setWordWrap(true);
    QPalette warning = LabelMessage->palette();
    warning.setColor(QPalette::WindowText, QColor(192, 0, 0));
    LabelMessage->setPalette(warning);

    btnOK = named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    btnCancel = named(new QPushButton(QCoreApplication::translate("Scale", "Abbrechen"), this),
                      "btnCancel");
    btnOK->setDefault(true);
}

void ScaleDialog::layOut() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* main = new QVBoxLayout(this);
    main->addWidget(m_labelList);
    main->addWidget(ListScales);
    main->addWidget(m_labelScale);
    main->addWidget(EditScale);
    main->addWidget(m_labelMeaning);
    main->addSpacing(6);
    main->addWidget(LabelMarks);
    main->addWidget(EditMarks);
    main->addWidget(LabelMessage);
    main->addLayout(buttons);
    // Long texts wrap rather than widen the dialog.
    // Through the layout: a fixed size follows the layout alone.
    main->addStrut(320);
    LabelMarks->setMaximumWidth(360);
    LabelMessage->setMaximumWidth(360);
    // As large as its contents, no larger: a message shown makes it taller.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

// After the first values are in: choosing the first entry is no edit of the user's.
void ScaleDialog::connectControls() {
    connect(ListScales, &QListWidget::currentItemChanged, this, &ScaleDialog::listChosen);
    // textEdited comes only from the user's typing. With textChanged, each setText() in one
    // handler would start another.
    connect(EditScale, &QLineEdit::textEdited, this, &ScaleDialog::scaleEdited);
    connect(EditMarks, &QLineEdit::textEdited, this, &ScaleDialog::marksEdited);
    connect(btnOK, &QPushButton::clicked, this, &ScaleDialog::okClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Compares parsed scales, and the first equal entry wins, which favours the desktop entry at the
// top. An empty scale skips the loop and clears the selection.
void ScaleDialog::selectInList(const std::optional<DrawingScale>& scale) {
    // Without this, moving the current row would run listChosen(), which would overwrite the text
    // being typed and reset m_fromMarks.
    const QSignalBlocker quiet(ListScales);
    for (int k = 0; scale && k < ListScales->count(); ++k) {
        QListWidgetItem* item = ListScales->item(k);
        if (DrawingScale::fromStoredText(item->data(ScaleRole).toString()) == scale) {
            ListScales->setCurrentItem(item);
            ListScales->scrollToItem(item);
            return;
        }
    }
    // Dropping the current item as well as the selection means that a later click on the same
    // entry counts as a change and runs listChosen() again.
    ListScales->setCurrentItem(nullptr);
    ListScales->clearSelection();
}

void ScaleDialog::showMessage(const QString& text) {
    LabelMessage->setText(text);
}

void ScaleDialog::listChosen() {
    const QListWidgetItem* item = ListScales->currentItem();
    // The signal also arrives when the list loses its current item; the field then keeps its text.
    if (!item) return;
    EditScale->setText(item->data(FieldRole).toString());
    m_fromMarks = false;
    showMessage(QString());
}

void ScaleDialog::scaleEdited() {
    m_fromMarks = false;
    showMessage(QString());
    // Runs at each keystroke. Half-typed text that yields no scale merely leaves the list without
    // a selection; its error waits for OK.
    selectInList(parseScaleEntry(EditScale->text()).scale);
}

void ScaleDialog::marksEdited() {
    // Set before the length is checked, so that OK reports on an unfinished length and does not
    // accept the older scale still in the other field.
    m_fromMarks = true;
    showMessage(QString());
    const ScaleEntry e =
        scaleFromMarks(EditMarks->text(), m_input.markPixels.value_or(0), m_input.resolution);
    // While the length is not yet complete the field keeps what it showed; OK tells why.
    if (!e.scale) return;
    EditScale->setText(e.scale->displayText());
    selectInList(e.scale);
}

// Reads the source field anew, as the scale field can lag behind the marks' length. On failure the
// dialog stays open with the message shown and the focus in the field that caused it.
void ScaleDialog::okClick() {
    const ScaleEntry e =
        m_fromMarks
            ? scaleFromMarks(EditMarks->text(), m_input.markPixels.value_or(0), m_input.resolution)
            : parseScaleEntry(EditScale->text());
    if (!e.scale) {
        showMessage(e.error);
        (m_fromMarks ? EditMarks : EditScale)->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_result = e.scale;
    accept();
}

std::optional<DrawingScale> ScaleDialog::Execute(const ScaleInput& input, QWidget* parent) {
    ScaleDialog dialog(input, parent);
    // Beside the ruler, so that it does not hide the marks the scale is read against.
    if (parent) zv::placeBeside(dialog, parent->window()->frameGeometry());
    zv::execDialog(dialog);
    // This is the class's own result(), which hides the integer one of QDialog. It is empty unless
    // OK was accepted, so what execDialog() returns is not needed.
    return dialog.result();
}
