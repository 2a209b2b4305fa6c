#pragma once

class QAbstractItemView;

namespace morvel {

// A list whose current row reads alike whether it has the focus or not shows the focus by a frame
// in the highlight colour around it; unfocused the frame's room stays, so nothing moves.
void show_focus_frame(QAbstractItemView* view);

} // namespace morvel
