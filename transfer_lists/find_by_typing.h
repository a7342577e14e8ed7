#pragma once

class QTreeView;

// Typing in the list while it has the focus selects the first shown row, top to
// bottom, whose vehicle ID starts with the typed text, in any case, and scrolls it into
// view; the three blanks before the ID in its column do not count. Keys typed
// within QApplication::keyboardInputInterval() of each other add to the text; a
// pause or Backspace starts it over. Space with no text typed selects the current
// row, Ctrl+Space toggles it, as in any list. Replaces the list's own search,
// which matches the column's text, blanks and all, so that every ID matches a
// blank.
void connect_find_by_typing(QTreeView *tree);
