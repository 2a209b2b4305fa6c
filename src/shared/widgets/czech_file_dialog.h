#pragma once

class QFileDialog;

namespace morvel {

// A file dialog of the suite speaks Czech whatever the system's language: the type column says
// "Složka" and the file type, the dates read "19.12.2026 14:05", the sizes "1,50 MB" (Qt's own
// list takes them from the system's locale). Applied by the window rules as the dialog opens.
void make_file_dialog_czech(QFileDialog* dialog);

} // namespace morvel
