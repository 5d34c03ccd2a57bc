#include "terminal/terminal_type.hpp"

#include <cstdlib>

#include "text/message_text.hpp"

// Last: the terminal library's entry header defines many short names.
#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace guerrero {

namespace {

bool can_address_cursor() {
  const char *address = ::tigetstr("cup");
  return address != nullptr && address != reinterpret_cast<char *>(-1);
}

} // namespace

std::string unusable_terminal_type() {
  const char *type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    return "no se sabe qué terminal es (la variable TERM está vacía).";
  }
  // Built by appends: g++ 12 takes a literal joined to a temporary string
  // for an overlapping copy and warns of it.
  std::string shown = "\"";
  shown += escaped_for_message(type);
  shown += '"';
  int status = 0;
  if (::setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    return "no se puede usar el tipo de terminal " + shown + ".";
  }
  const bool moves_cursor = can_address_cursor();
  ::del_curterm(cur_term);
  return moves_cursor ? std::string() : "el terminal " + shown + " no puede mover el cursor.";
}

} // namespace guerrero
