/*
 * Restores a window's position and show state from its section of the ini store and saves them
 * there, reaching the window only through its target interface. A restore gives up early, leaving
 * the window as it is, when the stored pixel density differs from the present one or no position
 * is stored. A position that meets no screen is replaced by the first screen's corner. The size is
 * written but not applied on restore.
 */
#include "settings/OvcFormState.h"

#include "platform/Colors.h"
#include "platform/Screen.h"
#include "settings/OvcIniFileStore.h"
#include "settings/ValueForms.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kFlags = QStringLiteral("Flags");
const QString kShowCmd = QStringLiteral("ShowCmd");
const QString kNormalPos = QStringLiteral("NormalPos");
const QString kPixelsPerInch = QStringLiteral("PixelsPerInch");
const QString kColor = QStringLiteral("Color");

// The show commands of the file: 2 and 6 minimise, 3 maximises, anything else is normal.
FormStateTarget::ShowState showStateOf(int showCmd) {
    switch (showCmd) {
    case 2:
    case 6:
        return FormStateTarget::Minimized;
    case 3:
        return FormStateTarget::Maximized;
    default:
        return FormStateTarget::Normal;
    }
}

// Whether the window's rectangle meets some screen. Formed in 64 bits: a hand-edited
// position may lie anywhere in the 32-bit range.
bool onSomeScreen(qint64 left, qint64 top, qint64 width, qint64 height,
                  const QList<QRect>& screens) {
    // With no screens known, any position is accepted. The caller relies on this: it takes the
    // first screen only after a false result, when the list cannot be empty.
    if (screens.isEmpty()) return true;
    // Touching edges do not count: on a screen from 0 with width 1920, a window at 1920 is off,
    // while one at 1919 still shows a column.
    for (const QRect& s : screens)
        if (left < qint64(s.x()) + s.width() && qint64(s.x()) < left + width &&
            top < qint64(s.y()) + s.height() && qint64(s.y()) < top + height)
            return true;
    return false;
}

} // namespace

TOvcFormState::TOvcFormState(FormStateTarget* target, QObject* parent)
    : TOvcState(parent), m_target(target) {}

void TOvcFormState::RestoreState() {
    if (!beginRestore() || !Storage() || !m_target) return;
    TOvcIniFileStore* const store = Storage();
    const QString section = Section();
    StoreOpener open(store);
    const int ppi = zv::screenPixelsPerInch(this);
    // An absent key reads as the present density and passes. With 96 stored and 120 now, neither
    // position nor show state is applied.
    if (store->ReadInteger(section, kPixelsPerInch, ppi) != ppi) return;
    // The flags are the Windows placement's own; there is nothing here to apply them to.
    store->ReadInteger(section, kFlags, 0);
    const QString pos = store->ReadString(section, kNormalPos, QString()).trimmed();
    if (pos.isEmpty()) return;

    const QStringList words =
        pos.split(QRegularExpression(QStringLiteral("[ \t,]+")), Qt::SkipEmptyParts);
    // A word that is missing or not a number keeps the window's current coordinate: "x,20" changes
    // only the top.
    auto word = [&](int i, int current) {
        if (i >= words.size()) return current;
        return zv::forms::parseWholeNumber(words[i]).value_or(current);
    };
    int left = word(0, m_target->Left());
    int top = word(1, m_target->Top());
    const int width = m_target->Width();
    const int height = m_target->Height();
    if (width > 0) {
        const QList<QRect> screens = m_target->screenRects();
        // Height counts as at least 1, or a window of height 0 at the very top of a screen would
        // be taken for lying outside it.
        if (!onSomeScreen(left, top, width, qMax(height, 1), screens)) {
            left = screens.first().left();
            top = screens.first().top();
        }
        m_target->setPosition(left, top);
    }
    m_target->setShowState(showStateOf(store->ReadInteger(section, kShowCmd, 0)));
}

void TOvcFormState::SaveState() {
    if (!maySave() || !m_target) return;
    TOvcIniFileStore* const store = Storage();
    const QString section = Section();
    StoreOpener open(store);
    int showCmd = m_target->showState();
    if (m_target->applicationMinimized()) showCmd = FormStateTarget::Minimized;
    const QRect normal = m_target->normalBounds();
    // Widened to 64 bits, so that adding the size cannot overflow. Right and bottom are start plus
    // size: 800 by 30 at 100,50 is stored as "100,50,900,80".
    const qint64 left = normal.x();
    const qint64 top = normal.y();
    store->WriteInteger(section, kFlags, 0);
    store->WriteInteger(section, kShowCmd, showCmd);
    store->WriteString(section, kNormalPos,
                       QStringLiteral("%1,%2,%3,%4")
                           .arg(left)
                           .arg(top)
                           .arg(zv::clampToInt(left + normal.width()))
                           .arg(zv::clampToInt(top + normal.height())));
    store->WriteInteger(section, kPixelsPerInch, zv::screenPixelsPerInch(this));
    store->WriteInteger(section, kColor, zv::clBtnFace);
    savedWhenWritten();
    open.finish();
}
