/*
 * Colours stretches of one screen row directly in the screen buffer.
 */
#include "shell/frame_cells.h"

#include "screen/screen_buffer.h"

namespace kelvorati {

void PaintColumns(Screen& s, int row, std::initializer_list<ColumnRun> runs) {
  // Both ends belong to the run: columns 3 to 5 are 5 - 3 + 1 = 3 cells.
  for (const ColumnRun& run : runs) s.PaintRun(Pos(row, run.from), run.to - run.from + 1, run.attribute);
}

}  // namespace kelvorati
