#pragma once

class QTreeView;

// The sizes of a list: its columns' widths and the rows it shows at once. Set up
// once with the list, then by the window whenever its screen changes.

// A list is as tall as the rows its screen has room for, within these bounds;
// a row stays tall enough for its whole thumbnail on every screen. Six rows still
// leave the whole window on a laptop's 1366 × 768 screen at 150 %.
inline constexpr int min_visible_rows = 6;
inline constexpr int max_visible_rows = 20;

// Makes the list exactly tall enough for its headings and `rows` rows.
void set_visible_rows(QTreeView *tree, int rows);

// The most rows, from min_visible_rows to max_visible_rows, that the list shows
// within `height` pixels; min_visible_rows where not even those fit.
int rows_within(const QTreeView *tree, int height);

// The list's width with every column as wide as it is made to be.
int natural_list_width(const QTreeView *tree);

// Makes the list `width` pixels wide, its columns at their own widths where they
// fit; on a narrower screen the data columns narrow, down to half their widths in
// all, so that every column stays in view: each first down to the width of its
// heading, so that no heading is cut while there is room for all of them.
void set_list_width(QTreeView *tree, int width);
