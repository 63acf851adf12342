#pragma once
#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringList>

namespace zvtest {

// A menu's rows as the user reads them: each item's text (with its shortcut after a tab), a
// hidden item marked "hidden:", a separator as "-".
inline QStringList menuRows(QMenu* menu) {
    QStringList rows;
    for (QAction* a : menu->actions())
        rows << (a->isSeparator()
                     ? QStringLiteral("-")
                     : (a->isVisible() ? QString() : QStringLiteral("hidden:")) + a->text());
    return rows;
}

} // namespace zvtest
