/*
 * Names the ruler sections, finds the stored ones and plans where open rulers are saved and what
 * is cleared first.
 */
#include "settings/RulerSections.h"

#include "settings/Names.h"

namespace zv::settings {

QString rulerSectionAt(int index) {
    // Index 1 gives "Lineal 2", as the first ruler bears no number.
    if (index <= 0) return QString(Section);
    return QString(Section) + QLatin1Char(' ') + QString::number(index + 1);
}

QStringList storedRulerSections(const std::function<bool(const QString&)>& holds) {
    QStringList sections{rulerSectionAt(0)};
    while (sections.size() < kMaxRulers) {
        const QString next = rulerSectionAt(int(sections.size()));
        if (!holds(next)) break;
        sections << next;
    }
    return sections;
}

SectionPlan planSections(const QStringList& open, const QStringList& used,
                         const std::function<bool(const QString&)>& untouched) {
    SectionPlan plan;
    const auto same = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    const auto contains = [&](const QStringList& list, const QString& name) {
        for (const QString& s : list)
            if (same(s, name)) return true;
        return false;
    };
    QStringList kept;
    for (int i = 0, at = 0; i < int(open.size()); ++i, ++at) {
        // Passing over an untouched section moves only the number on, so later rulers follow
        // behind it. A section held by an open ruler is not passed over.
        while (untouched && !contains(open, rulerSectionAt(at)) && untouched(rulerSectionAt(at)))
            ++at;
        plan.targets << rulerSectionAt(at);
        if (same(open[i], plan.targets.last())) kept << open[i];
    }
    const auto erase = [&](const QString& name) {
        if (!contains(kept, name) && !contains(plan.erase, name)) plan.erase << name;
    };
    // With "Lineal" and "Lineal 3" open and nothing passed over, the targets are "Lineal" and
    // "Lineal 2"; "Lineal" is kept, while "Lineal 3" and "Lineal 2" are erased.
    for (const QString& name : used)
        erase(name);
    for (const QString& name : open)
        erase(name);
    for (const QString& name : plan.targets)
        erase(name);
    return plan;
}

} // namespace zv::settings
