#pragma once
#include <QString>

// The lists of the mouse's gestures and the commands' keys, made from the command table for
// --help and for the manual page.
namespace zv::commands {

// The help texts' lists: "  <keys>  <help> (<caption>)" lines, the mouse's and the keys'.
QString helpMouseList();
QString helpKeyList();
// The manual page's lists, as roff paragraphs (.TP).
QString manMouseList();
QString manKeyList();

} // namespace zv::commands
