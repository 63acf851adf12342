#include "platform/Actions.h"

#include "platform/Application.h"

namespace zv {
namespace {
QString keyName(Qt::Key key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(char16_t('A' + (key - Qt::Key_A))));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(char16_t('0' + (key - Qt::Key_0))));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(int(key - Qt::Key_F1) + 1);
    switch (key) {
    case Qt::Key_Left:
        return QStringLiteral("Links");
    case Qt::Key_Right:
        return QStringLiteral("Rechts");
    case Qt::Key_Up:
        return QStringLiteral("Nach-oben");
    case Qt::Key_Down:
        return QStringLiteral("Nach-unten");
    case Qt::Key_Delete:
        return QStringLiteral("Entf");
    case Qt::Key_Insert:
        return QStringLiteral("Einfg");
    case Qt::Key_Home:
        return QStringLiteral("Pos1");
    case Qt::Key_End:
        return QStringLiteral("Ende");
    case Qt::Key_PageUp:
        return QStringLiteral("Bild auf");
    case Qt::Key_PageDown:
        return QStringLiteral("Bild ab");
    case Qt::Key_Escape:
        return QStringLiteral("Esc");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Eingabe");
    case Qt::Key_Space:
        return QStringLiteral("Leer");
    case Qt::Key_Backspace:
        return QStringLiteral("Rück");
    case Qt::Key_Tab:
        return QStringLiteral("Tab");
    case Qt::Key_Plus:
        return QStringLiteral("Plus");
    case Qt::Key_Minus:
        return QStringLiteral("Minus");
    default:
        return QKeySequence(key).toString(QKeySequence::PortableText);
    }
}
} // namespace

QString shortCutToText(QKeyCombination key) {
    if (key.key() == Qt::Key_unknown || key.key() == 0) return {};
    QString text;
    const Qt::KeyboardModifiers m = key.keyboardModifiers();
    if (m & Qt::ShiftModifier) text += QStringLiteral("Umsch+");
    if (m & Qt::ControlModifier) text += QStringLiteral("Strg+");
    if (m & Qt::AltModifier) text += QStringLiteral("Alt+");
    return text + keyName(key.key());
}
} // namespace zv

TAction::TAction(const QString& name, QObject* parent) : QAction(parent) {
    setObjectName(name);
    setText(name);
    setCheckable(true);
}

void TAction::SetChecked(bool v) {
    // The keeper reports a real change through markChanged.
    if (m_mark.write) m_mark.write(v);
}

void TAction::showMarkOf(zv::MarkSource source) {
    m_mark = std::move(source);
    markChanged();
}

void TAction::markChanged() {
    Q_EMIT CheckedChanged(Checked());
}

void TAction::Execute() {
    if (OnExecute) TApplication::guard(OnExecute);
}

TMenuItem::TMenuItem(const QString& name, const QString& caption, QObject* parent)
    : QAction(parent), m_caption(caption) {
    setObjectName(name);
    updateText();
    connect(this, &QAction::triggered, this, [this] {
        // Qt has toggled the display already; the mark is ours to change.
        if (isCheckable()) QAction::setChecked(Checked());
        Click();
    });
}

TMenuItem* TMenuItem::separator(const QString& name, QObject* parent) {
    auto* item = new TMenuItem(name, QString(), parent);
    item->setCheckable(false);
    item->setSeparator(true);
    return item;
}

void TMenuItem::setCaption(const QString& c) {
    m_caption = c;
    updateText();
}

void TMenuItem::setAction(TAction* a, bool showsActionMark) {
    if (m_action) disconnect(m_action, &TAction::CheckedChanged, this, &TMenuItem::showMark);
    m_action = a;
    m_showsActionMark = a && showsActionMark;
    if (m_showsActionMark) {
        connect(a, &TAction::CheckedChanged, this, &TMenuItem::showMark);
        showMark(a->Checked());
    }
    updateText();
}

void TMenuItem::setShortCutText(const QString& text) {
    m_shortCutText = text;
    updateText();
}

bool TMenuItem::Checked() const {
    if (m_showsActionMark) return m_action->Checked();
    return m_mark.read && m_mark.read();
}

void TMenuItem::SetChecked(bool v) {
    if (m_showsActionMark)
        m_action->SetChecked(v);
    else if (m_mark.write)
        m_mark.write(v);
}

void TMenuItem::showMarkOf(zv::MarkSource source) {
    m_mark = std::move(source);
    markChanged();
}

void TMenuItem::showMark(bool v) {
    // Only a checked item shows a mark; an unchecked one shows no empty box either.
    setCheckable(v);
    QAction::setChecked(v);
}

void TMenuItem::Click() {
    if (m_action)
        m_action->Execute();
    else if (OnClick)
        TApplication::guard(OnClick);
}

void TMenuItem::updateText() {
    QString shortcut = m_shortCutText;
    if (m_action && shortcut.isEmpty()) shortcut = zv::shortCutToText(m_action->ShortCut());
    // Captions carry no access letters: a literal '&' must not become one.
    QString caption = m_caption;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    setText(shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut);
}
