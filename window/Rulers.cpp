#include "window/Rulers.h"

#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/StartSteps.h"
#include "settings/AtomicFile.h"
#include "settings/Extras.h"
#include "settings/LinealSettings.h"
#include "settings/OvcComponentState.h"
#include "settings/OvcIniFileStore.h"
#include "settings/RulerSections.h"

#include <QApplication>
#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

namespace zv {

namespace {
bool sameSection(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

Rulers::Rulers(const QString& settingsFolder, QObject* parent)
    : QObject(parent), m_folder(settingsFolder), m_store(new TOvcIniFileStore(this)),
      m_choices(new Extras(this)), m_startedMs(QDateTime::currentMSecsSinceEpoch()) {
    setObjectName(QStringLiteral("Rulers"));
    m_store->setObjectName(QStringLiteral("OvcIniFileStore"));
    m_store->setIniFileName(zv::settings::FileName);
    m_store->setDirectory(settingsFolder);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now) return;
        for (TFormLineal* r : std::as_const(m_rulers))
            if (now->window() == r) m_lastFocused = r;
    });
}

Rulers::~Rulers() {
    // Each ruler saves what its close could not; the store and the choices outlive them.
    const QList<TFormLineal*> open = m_rulers;
    m_rulers.clear();
    qDeleteAll(open);
    for (const QPointer<TFormLineal>& closed : std::as_const(m_closed))
        delete closed.data();
}

TFormLineal* Rulers::make(const QString& section) {
    auto* ruler = new TFormLineal(nullptr, m_folder, section, this);
    m_rulers << ruler;
    if (!m_used.contains(section, Qt::CaseInsensitive)) m_used << section;
    return ruler;
}

TFormLineal* Rulers::openStored() {
    // What an end killed mid-way left beside the file goes, even when this run never writes.
    zv::file::removeLeftovers(m_store->FileName(), m_startedMs);
    // One reading of the file for the choices and every ruler.
    StoreOpener open(m_store);
    m_choices->restore(*m_store);
    const QStringList sections = zv::settings::storedRulerSections(
        [this](const QString& section) { return m_store->HasSection(section); });
    for (const QString& section : sections)
        make(section)->restore();
    // The program is the file's one writer: what it holds now and what this run writes is
    // all that a new ruler's section must not meet, so "Neues Lineal" reads nothing. What
    // the start did not read stays as it is, and no ruler takes its number.
    for (int i = 1; i <= kKnownSections; ++i) {
        const QString section = zv::settings::rulerSectionAt(i);
        if (!sections.contains(section, Qt::CaseInsensitive) && holdsRuler(section))
            m_untouched << section;
    }
    m_knowsFile = true;
    open.finish();
    relist();
    bringIntoView();
    zv::startsteps::mark("rulers made");
    for (TFormLineal* r : std::as_const(m_rulers))
        r->showAsStored();
    return first();
}

bool Rulers::inView(const QRect& bounds, const QList<QRect>& screens) {
    if (screens.isEmpty()) return true;
    const int width = qMin(kInView, bounds.width());
    const int height = qMin(kInView, bounds.height());
    for (const QRect& screen : screens) {
        const QRect seen = screen.intersected(bounds);
        if (seen.width() >= width && seen.height() >= height) return true;
    }
    return false;
}

void Rulers::bringIntoView() {
    const QList<QRect> screens = first() ? first()->screenRects() : QList<QRect>();
    if (screens.isEmpty()) return;
    // Where a first start puts its ruler, and where the restore put every ruler that lay on
    // no screen: a second one there cannot be told from one brought there.
    const QPoint corner = screens.first().topLeft();
    QList<QPoint> taken;
    QList<TFormLineal*> away;
    for (TFormLineal* r : std::as_const(m_rulers)) {
        const QPoint place = r->bounds().topLeft();
        if (!inView(r->bounds(), screens) || (place == corner && taken.contains(corner)))
            away << r;
        else
            taken << place;
    }
    // The next that would land on a taken place goes beside it, as "Neues Lineal" places a
    // copy, so that each can be seen and grabbed.
    for (TFormLineal* r : std::as_const(away)) {
        QPoint place = corner;
        while (taken.contains(place))
            place += QPoint(kCopyShift, kCopyShift);
        r->setPosition(place.x(), place.y());
        taken << place;
    }
}

TFormLineal* Rulers::openFromLastFocused() {
    TFormLineal* from =
        m_lastFocused && m_rulers.contains(m_lastFocused.data()) ? m_lastFocused.data() : first();
    return from ? openCopyOf(*from) : nullptr;
}

QPoint Rulers::placeOfCopy(const QRect& bounds, const QList<QRect>& screens) {
    const QRect copy = bounds.translated(kCopyShift, kCopyShift);
    if (screens.isEmpty()) return copy.topLeft();
    for (const QRect& screen : screens)
        if (screen.intersects(copy)) return copy.topLeft();
    return screens.first().topLeft();
}

TFormLineal* Rulers::openCopyOf(TFormLineal& from) {
    if (m_rulers.size() >= zv::settings::kMaxRulers || m_ending) return nullptr;
    TFormLineal* ruler = make(freshSection());
    {
        TForm::GeometryBatch batch(ruler);
        // What a copy takes is written beside the values' type; the rest stays as a new
        // ruler has it.
        ruler->takeValues(from.values().copiedOnto(ruler->values()));
        const QPoint place = placeOfCopy(from.bounds(), ruler->screenRects());
        ruler->setPosition(place.x(), place.y());
        ruler->keepOnScreen();
    }
    relist();
    ruler->showAsStored();
    ruler->raise();
    ruler->activateWindow();
    ruler->setFocus();
    m_lastFocused = ruler;
    return ruler;
}

bool Rulers::holdsRuler(const QString& section) const {
    return m_store->HasSection(section) ||
           m_store->HasSection(zv::settings::aidsSectionOf(section));
}

bool Rulers::inUse(const QString& section) const {
    if (m_used.contains(section, Qt::CaseInsensitive)) return true;
    for (const TFormLineal* r : m_rulers)
        if (sameSection(r->section(), section)) return true;
    return false;
}

bool Rulers::untouched(const QString& section) const {
    if (inUse(section)) return false;
    // "Lineal" is the first of the row, "Lineal 2" the second.
    const int place = qMax(section.section(QLatin1Char(' '), 1).toInt(), 1);
    if (m_knowsFile && place <= kKnownSections)
        return m_untouched.contains(section, Qt::CaseInsensitive);
    // Beyond what the start looked at (or without a start), the file is asked.
    StoreOpener open(m_store);
    return holdsRuler(section);
}

QString Rulers::freshSection() const {
    // Where the file must be asked, it is read once for the whole search.
    std::optional<StoreOpener> open;
    for (int i = 1;; ++i) {
        if (!open && (!m_knowsFile || i > kKnownSections)) open.emplace(m_store);
        const QString section = zv::settings::rulerSectionAt(i);
        if (!inUse(section) && !untouched(section)) return section;
    }
}

void Rulers::closeRuler(TFormLineal& ruler) {
    if (m_rulers.size() <= 1 || !m_rulers.contains(&ruler)) return endProgram();
    m_rulers.removeOne(&ruler);
    // Its section leaves the file when the program ends.
    ruler.dismiss();
    m_closed << &ruler;
    ruler.deleteLater();
    relist();
    if (TFormLineal* next =
            m_lastFocused && m_lastFocused != &ruler ? m_lastFocused.data() : m_rulers.last()) {
        next->raise();
        next->activateWindow();
    }
}

void Rulers::relist() {
    const bool more = m_rulers.size() < zv::settings::kMaxRulers;
    for (int i = 0; i < m_rulers.size(); ++i) {
        m_rulers[i]->setSavesChoices(i == 0);
        m_rulers[i]->commands().setEnabled(Cmd::NeuesLineal, more);
    }
    Q_EMIT countChanged(int(m_rulers.size()));
}

void Rulers::eraseSections(const QStringList& sections) {
    if (sections.isEmpty() || m_rulers.isEmpty()) return;
    QStringList lists;
    for (const zv::settings::Row& row : m_rulers.first()->OvcComponentState->Rows())
        if (std::holds_alternative<zv::settings::Lines>(row.value)) lists << row.key;
    StoreOpener open(m_store);
    // A section the file holds twice goes with all its copies: the first alone is read, and
    // a later one would bring a closed ruler back.
    const auto erase = [this](const QString& name) {
        while (m_store->HasSection(name))
            m_store->EraseSection(name);
    };
    for (const QString& section : sections) {
        erase(section);
        for (const QString& list : lists)
            erase(section + QLatin1Char('.') + list);
        const QString aids = zv::settings::aidsSectionOf(section);
        if (sameSection(section, QString(zv::settings::Section))) {
            // The first ruler's values share their section with the program's choices.
            for (const QString& key : Extras::rulerKeys())
                m_store->DeleteKey(aids, key);
        } else {
            erase(aids);
        }
    }
    open.finish();
}

void Rulers::saveAll() {
    // The closed rulers' sections go, the others move up and every ruler writes its own, all
    // in the text in memory: the file is replaced once, so that an end cut short leaves the
    // old set of rulers or the new one, never some of each.
    std::vector<std::function<void()>> saves{[this] {
        QStringList open;
        for (const TFormLineal* r : std::as_const(m_rulers))
            open << r->section();
        const zv::settings::SectionPlan plan = zv::settings::planSections(
            open, m_used, [this](const QString& section) { return untouched(section); });
        // The rulers move to their sections even when an erasure fails.
        TApplication::guard([&] { eraseSections(plan.erase); });
        m_used.clear();
        for (int i = 0; i < m_rulers.size(); ++i) {
            if (!sameSection(m_rulers[i]->section(), plan.targets[i]))
                m_rulers[i]->moveToSection(plan.targets[i]);
            m_used << plan.targets[i];
        }
        relist();
    }};
    for (TFormLineal* r : std::as_const(m_rulers))
        saves.push_back([r] { r->saveSettings(); });
    zv::settings::saveAsOneWrite(m_store, saves);
}

void Rulers::endProgram() {
    if (m_ending) return;
    m_ending = true;
    saveAll();
    for (TFormLineal* r : std::as_const(m_rulers))
        r->hide();
    QCoreApplication::quit();
}

void Rulers::saveForSessionEnd() {
    saveAll();
}

} // namespace zv
