#pragma once
#include "settings/Extras.h"
#include "window/Commands.h"

#include <QObject>
#include <functional>

// The aids' flags are kept in the program's choices, which tell every change with the
// flag's id; these listen to one flag of them.
namespace zv::window {

// Calls `follow(on)` with the flag's value whenever it changes, while `receiver` exists.
template <class Receiver, class Follow>
void onFlag(Extras& choices, Extras::Aid aid, Receiver* receiver, Follow follow) {
    QObject::connect(&choices, &Extras::flagChanged, receiver,
                     [aid, follow](Extras::Aid changed, bool on) {
                         if (changed == aid) follow(on);
                     });
}

// The command's check mark shows the flag, or what `shown` makes of it; checking the mark
// sets the flag.
inline void showFlag(Commands& commands, Cmd id, Extras& choices, Extras::Aid aid,
                     std::function<bool()> shown = {}) {
    if (!shown) shown = [&choices, aid] { return choices.flag(aid); };
    commands.showMark(id,
                      {std::move(shown), [&choices, aid](bool on) { choices.setFlag(aid, on); }});
    onFlag(choices, aid, &commands, [&commands, id](bool) { commands.markChanged(id); });
}

} // namespace zv::window
