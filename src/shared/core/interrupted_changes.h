#pragma once
#include <QString>

namespace morvel {

namespace store {
struct ChangeHolder;
}

// Finishes, or throws away, every change over several files (store::FolderChange) that a killed
// program left in the firm folder or one of its module folders, so that the opening of the firm
// reads each folder whole: all old files or all new. A change another program is making is
// waited for in the wait window (user_dialogs.h), which names that program and its user; when
// the wait ends first, a warning says which change is unfinished and that the firm opens anyway.
void finish_interrupted_firm_changes(const QString& firm_folder);

// Names `folder`, outside the firm's folder, in the firm's settings as one where a change of several
// files is written for the firm (the post office's pair of files), so that the firm's opening
// finishes an interrupted one there too. Throws FileError.
void note_outside_change_folder(const QString& firm_folder, const QString& folder);

// How long the opening waits for another program's change: 10 minutes unless set otherwise.
void set_firm_change_wait_limit(int milliseconds);
int firm_change_wait_limit();

// Who holds what is waited for: "program Ledgrix (uživatel novak, počítač kancelar, proces 4711)",
// or "jiný program" when its record does not say.
QString change_holder_text(const store::ChangeHolder& holder);
// "45 s", "3 min", "3 min 20 s".
QString wait_duration_text(int milliseconds);

// What the wait window says while `holder` changes `folder` of the firm.
QString firm_change_waiting_text(const QString& firm_folder, const QString& folder, const store::ChangeHolder& holder,
                                 int waited_ms, int limit_ms);

} // namespace morvel
