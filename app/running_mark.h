#pragma once

// Makes the running program known to its installer and uninstaller, which must
// not replace or remove its files while it runs. On Windows the mark is a named
// mutex (the name is VITRINE_RUNNING_MARK, set in app/CMakeLists.txt for the
// program and the installer alike); it stays until the process ends, however it
// ends, since Windows closes the handle then. Elsewhere there is no installer to
// tell, and the call does nothing.
void mark_running();
