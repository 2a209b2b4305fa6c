#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::service {

// A work table of one run left in a firm's module folder: a name with an extension whose base
// (before the first ".") has 2 to 8 characters, begins with a letter and ends with a digit, does not
// begin with "SL" (the postal order batches), and after up to three leading letters holds at least
// three digits only ("U123456.DB", "KA12345.PX", "UHA123.X02").
bool is_run_work_file(const QString& file_name);

// A temporary query or deletion file of a program folder: its name begins with "_Q" or "DEL".
bool is_program_work_file(const QString& file_name);

// Folders directly under the data root that the cleanup visits: a firm folder name holding
// Ucet/Setup.Db, in the file system's order.
QStringList firms_to_clean(const QString& data_root);

// Deletes the work files of every firm's module folders (Ucet, Zudodo, Inv_maj, Vuradur, Mzdy,
// Zodoziv) and the temporary files of the program folders of the install root. The work-file
// rule deletes tables and their side files only; other files it matches (the post office's
// "bp000123.txt", a filing "DPH2025.xml") are a user's: they go to `also_delete` in one list and
// are deleted only when it answers true. `listed` gets each file's line "Mažu:  <folder>/<name>"
// before it is deleted; a file that cannot be deleted is still listed. `tick` runs after each
// entry of the data root so that windows stay painted. Returns the lines.
QStringList clean_work_files(const QString& data_root, const QString& install_root,
                             const std::function<void(const QString& line)>& listed = {},
                             const std::function<void()>& tick = {},
                             const std::function<bool(const QStringList& paths)>& also_delete = {});

// "Nebyl  nalezen  žádný  soubor k  výmazu." and the counted forms for n deleted files.
QString cleanup_result_text(int count);

} // namespace morvel::service
