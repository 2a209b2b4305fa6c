#pragma once
#include "ledger/core/firm/firm_setup.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::service {

struct ConsolidationRequest {
    QStringList firms;      // full paths, the parent first, then the branches
    QString result_folder;  // full path
    ledger::FirmSetup result_setup;
    QString data_root;      // folders the result folder must stay clear of
    QString install_root;
};

// A firm path as the run uses it: trimmed, without a trailing delimiter.
QString consolidation_path(const QString& line);

// Why the run may not start: no firm listed, or a result folder that equals, holds or lies inside a
// listed firm, the data root, the install root, the home folder or is a file-system root (it is
// deleted first). Empty when it may.
QString consolidation_refusal(const ConsolidationRequest& request);

// The question asked before an existing result folder is deleted.
QString result_folder_question(const QString& result_folder);

// The run: the parent copied into a hidden building folder beside the result folder
// (make_building_folder), each branch's merges, the result's firm record written, and only then
// the whole new result put in place of the previous one in one step (place_built_folder; the
// previous one is then removed, inside the data root, never through the desktop's trash). `step`
// gets the text of each step ("Sehrávám ..."); `copy` copies the folder `from` as the new folder
// `to` (the window shows the shell's progress), false when it failed. A failure or a kill at any moment
// leaves the previous result as it was; the next run throws away what a killed one left.
// Throws FileError or StoreError; returns normally only when the whole run went through.
void run_consolidation(const ConsolidationRequest& request, const std::function<void(const QString&)>& step,
                       const std::function<bool(const QString& from, const QString& to)>& copy);

} // namespace morvel::service
