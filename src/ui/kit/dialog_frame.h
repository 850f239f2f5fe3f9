#pragma once

class QDialog;
class QScrollArea;

// Dialogs that fit every screen from 600 px high.
namespace DialogFrame {

// Takes a dialog whose layout is a vertical box with its row of buttons as the last item and
// puts every item above the buttons into a body that scrolls, while the buttons stay in view
// below it. The dialog opens as tall as its contents, but never taller than the screen's free
// area, and follows its contents as they grow or shrink (a section switched on) within that
// limit, moving up when its bottom would leave the screen. Call once, after the layout is
// complete. Answers the body's scroll area.
QScrollArea* scrollBody(QDialog* dialog);

} // namespace DialogFrame
