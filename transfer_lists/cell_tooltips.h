#pragma once

class QTreeView;

// A cell of the list whose column cuts its text short shows the whole text as a
// tooltip; a cell that shows all of its text shows none.
void connect_cell_tooltips(QTreeView *tree);
