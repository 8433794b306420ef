#pragma once

/// Questions about the terminal a standard stream may be connected to.
namespace Terminal {

/// Whether the descriptor is a terminal.
bool IsTerminal(int fd);

/// The terminal's width in columns; 80 when it cannot be known.
int Columns(int fd);

} // namespace Terminal
