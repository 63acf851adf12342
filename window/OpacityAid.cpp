/*
 * Applies the opacity held in the ruler's model to the window and keeps the menu marks in step
 * with it. A choice goes into the model, whose change signal leads through followValue to follow,
 * where the alpha channel and the body's translucency are switched together, and then to changed,
 * which the marks listen to. While the value is below opaque a timer repeats follow, so a
 * compositor that starts or stops is noticed.
 */
#include "window/OpacityAid.h"

#include "platform/Application.h"
#include "platform/Compositor.h"
#include "platform/Form.h"
#include "ruler/Opacity.h"
#include "ruler/RulerModel.h"
#include "ruler/zvXYRul.h"
#include "settings/Extras.h"
#include "window/Commands.h"
#include "window/RulerLines.h"

#include <QCoreApplication>

namespace {
// Row i is marked for kSteps[i], so both lists must keep the same order; the assertion below
// compares only their sizes.
constexpr Cmd kRows[] = {Cmd::Deckkraft100, Cmd::Deckkraft90, Cmd::Deckkraft75, Cmd::Deckkraft50,
                         Cmd::Deckkraft25};
static_assert(std::size(kRows) == zv::opacity::kSteps.size());
} // namespace

OpacityAid::OpacityAid(TForm& form, TzvXYRul& ruler, zv::window::RulerLines& lines,
                       Commands& commands, Extras& choices, QObject* parent)
    : QObject(parent), m_form(form), m_ruler(ruler), m_lines(lines), m_choices(choices) {
    setObjectName(QStringLiteral("OpacityAid"));
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const int percent = zv::opacity::kSteps[i];
        commands.showMark(kRows[i],
                          {[this, percent] { return this->percent() == percent; },
                           [this, percent](bool on) {
                               // Switching a mark off does nothing: a step is left only by
                               // choosing another.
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
    follow();
    Q_EMIT changed(percent());
}

QString OpacityAid::noCompositorMessage() {
    return QCoreApplication::translate(
        "OpacityAid", "Ohne Compositor zeigt der Desktop nichts durch das Lineal hindurch: "
                      "Es bleibt deckend und wird durchscheinend, sobald ein Compositor läuft");
}

bool OpacityAid::showing() const {
    return m_form.hasAlphaChannel() && m_ruler.bodyAlpha() < 255;
}

// Emits even when the value read equals the model's, so the marks are refreshed regardless.
void OpacityAid::settle() {
    follow();
    Q_EMIT changed(percent());
}

void OpacityAid::choose(int percent) {
    percent = zv::opacity::nearestStep(percent);
    // Taken before setOpacity, since percent() reads the model and would afterwards match.
    const bool same = percent == this->percent();
    m_ruler.model().setOpacity(percent);
    // A damaged line stays until the user chooses.
    m_lines.confirm(Extras::Aid::Opacity);
    if (same) return;
    // Relies on the model's change signal having run follow already, so the alpha channel reflects
    // the new value.
    if (percent < zv::opacity::kOpaque && !m_form.hasAlphaChannel() &&
        !m_choices.toldNoCompositor()) {
        m_choices.setToldNoCompositor();
        TApplication::ShowInformation(noCompositorMessage());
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
    // Starting a running QTimer would begin its interval anew, so repeated calls could put off the
    // next look.
    if (wanted && !m_watch.isActive()) m_watch.start();
    if (!wanted) m_watch.stop();
}
