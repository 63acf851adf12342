#pragma once
#include "settings/RulerSections.h"
#include "window/Lineal.h"
#include "window/Termination.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>

class Extras;
class TOvcIniFileStore;

namespace zv {

// The open rulers of one program. They share one store of the settings file and the
// program's choices (the aids' switches, the calibrations); each ruler keeps its own section
// ("Lineal", "Lineal 2", …), renumbered by the order of the open rulers when the program ends.
// They are the program as the process's end reaches it (zv::Program).
class Rulers : public QObject, public RulerOwner, public Program {
    Q_OBJECT
public:
    // How far right of and below the asking ruler a new one opens.
    static constexpr int kCopyShift = 30;

    // settingsFolder puts the settings file there instead of the chosen place (for tests).
    explicit Rulers(const QString& settingsFolder = {}, QObject* parent = nullptr);
    ~Rulers() override;

    // Opens every ruler the file holds, each at its place, and shows them; the first start
    // opens one. Returns the first.
    TFormLineal* openStored();
    // "Neues Lineal" from the ruler that last had the keyboard focus, or the first when none
    // has had it; nothing at the limit.
    TFormLineal* openFromLastFocused();
    // A copy of that ruler, beside it, raised and focused; nothing at the limit.
    TFormLineal* openCopyOf(TFormLineal& ruler);
    // Whether the program is ending: no more rulers open then.
    bool ending() const { return m_ending; }

    // The open rulers, in their order.
    const QList<TFormLineal*>& list() const { return m_rulers; }
    TFormLineal* first() const { return m_rulers.value(0); }

    // Where a copy of a window with those bounds opens: shifted right and down, or at the
    // first screen's top-left corner when it would lie on no screen, as a restored ruler.
    static QPoint placeOfCopy(const QRect& bounds, const QList<QRect>& screens);
    // How much of a ruler must lie on one screen, each way, for it to count as in view.
    static constexpr int kInView = 20;
    // Whether a window with those bounds shows that much on some screen (all of a smaller
    // window).
    static bool inView(const QRect& bounds, const QList<QRect>& screens);

    // RulerOwner
    TOvcIniFileStore* sharedStore() override { return m_store; }
    Extras* sharedChoices() override { return m_choices; }
    void openFrom(TFormLineal& ruler) override { openCopyOf(ruler); }
    void closeRuler(TFormLineal& ruler) override;
    // RulerOwner and Program: every ruler saves, and the program ends.
    void endProgram() override;

    // Program
    void saveForSessionEnd() override;

Q_SIGNALS:
    void countChanged(int count);

private:
    TFormLineal* make(const QString& section);
    // After the list changed: who writes the choices, whether more may open.
    void relist();
    // At start: a ruler stored out of view goes to the first screen's top-left corner, as
    // at a first start, or 30 pixels right of and below a ruler already there, and so on.
    void bringIntoView();
    // A section no open ruler has and the file does not hold.
    QString freshSection() const;
    // Whether the file has that ruler's section or its aids' section.
    bool holdsRuler(const QString& section) const;
    // Whether a ruler of this run has or had the section.
    bool inUse(const QString& section) const;
    // Whether the file holds that ruler section and this run has neither read nor written it.
    bool untouched(const QString& section) const;
    // Clears a ruler's section from the file: its keys, its lists, its own aids' values.
    void eraseSections(const QStringList& sections);
    void saveAll();

    QString m_folder;
    TOvcIniFileStore* m_store;
    Extras* m_choices;
    QList<TFormLineal*> m_rulers;
    // Closed rulers not yet gone (each is deleted once its last event is over).
    QList<QPointer<TFormLineal>> m_closed;
    // Every ruler section read or written in this run.
    QStringList m_used;
    // The ruler sections among the first kKnownSections that the file held at the start and
    // the start did not read.
    static constexpr int kKnownSections = 4 * zv::settings::kMaxRulers;
    QStringList m_untouched;
    bool m_knowsFile = false;
    QPointer<TFormLineal> m_lastFocused;
    bool m_ending = false;
    // When this program began, in milliseconds since the epoch: temporary files beside the
    // settings from before then are leftovers of a killed run.
    qint64 m_startedMs;
};

} // namespace zv
