#include "window/OpacityAid.h"

#include "platform/Application.h"
#include "platform/Compositor.h"
#include "platform/Form.h"
#include "ruler/Opacity.h"
#include "ruler/RulerModel.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"
#include "window/Commands.h"

#include <QCoreApplication>

namespace {
// What the file's line stands for: nothing for a damaged text; without the line, opaque.
std::optional<int> storedPercent(const Extras& extras) {
    const std::optional<QString> text = extras.text(Extras::Aid::Opacity);
    return text ? zv::opacity::parseStored(*text) : zv::opacity::kOpaque;
}

constexpr Cmd kRows[] = {Cmd::Deckkraft100, Cmd::Deckkraft90, Cmd::Deckkraft75, Cmd::Deckkraft50,
                         Cmd::Deckkraft25};
static_assert(std::size(kRows) == zv::opacity::kSteps.size());
} // namespace

OpacityAid::OpacityAid(TForm& form, TzvXYRul& ruler, Extras& extras, Commands& commands,
                       QObject* parent)
    : QObject(parent), m_form(form), m_ruler(ruler), m_extras(extras) {
    setObjectName(QStringLiteral("OpacityAid"));
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const int percent = zv::opacity::kSteps[i];
        commands.showMark(kRows[i],
                          {[this, percent] { return this->percent() == percent; },
                           [this, percent](bool on) {
                               if (on) choose(percent);
                           }},
                          this, &OpacityAid::changed);
    }
    m_watch.setInterval(kWatchInterval);
    connect(&m_watch, &QTimer::timeout, this, &OpacityAid::follow);
    connect(&ruler.model(), &RulerModel::changed, this, [this](RulerValue id) {
        if (id == RulerValue::Opacity) followValue();
    });
}

int OpacityAid::percent() const {
    return m_ruler.model().opacity();
}

void OpacityAid::followValue() {
    const int now = percent();
    // A damaged line stays until the user chooses; the value the line reads as is no change.
    if (storedPercent(m_extras) != now)
        m_extras.setText(Extras::Aid::Opacity, zv::opacity::storedText(now));
    follow();
    Q_EMIT changed(now);
}

QString OpacityAid::noCompositorMessage() {
    return QCoreApplication::translate(
        "OpacityAid", "Ohne Compositor zeigt der Desktop nichts durch das Lineal hindurch: "
                      "Es bleibt deckend und wird durchscheinend, sobald ein Compositor läuft");
}

bool OpacityAid::showing() const {
    return m_form.hasAlphaChannel() && m_ruler.bodyAlpha() < 255;
}

void OpacityAid::read() {
    const int stored = storedPercent(m_extras).value_or(zv::opacity::kOpaque);
    if (stored != percent()) return m_ruler.model().setOpacity(stored);
    follow();
    Q_EMIT changed(stored);
}

void OpacityAid::choose(int percent) {
    percent = zv::opacity::nearestStep(percent);
    // A damaged line stays until the user chooses; the value the line reads as is no change.
    if (storedPercent(m_extras) != percent)
        m_extras.setText(Extras::Aid::Opacity, zv::opacity::storedText(percent));
    if (percent == this->percent()) return;
    m_ruler.model().setOpacity(percent);
    if (percent < zv::opacity::kOpaque && !m_form.hasAlphaChannel() && !m_toldNoCompositor) {
        m_toldNoCompositor = true;
        TApplication::ShowException(noCompositorMessage());
    }
}

void OpacityAid::step(int direction) {
    choose(zv::opacity::stepped(percent(), direction));
}

void OpacityAid::follow() {
    const bool wanted = percent() < zv::opacity::kOpaque;
    // The desktop is asked only while the answer matters.
    const bool translucent = wanted && zv::desktopComposes();
    // The body's colour goes opaque before the window loses its alpha channel, and the
    // window has one before the body lets anything through: never a body without a backdrop.
    if (!translucent) m_ruler.setBodyShowsThrough(false);
    m_form.setAlphaChannel(translucent);
    if (translucent) m_ruler.setBodyShowsThrough(true);
    if (wanted && !m_watch.isActive()) m_watch.start();
    if (!wanted) m_watch.stop();
}
