#pragma once
#include <QString>

namespace morvel {

// The folders and choices one program works with, filled once by configure_module at start-up
// and read by every shared routine and module afterwards. Paths are native, without a trailing slash.
struct ModuleState {
    QString module_key;        // "uc", "mz", "za", "zv", "fa", "ma"
    QString install_root;      // parent of the running program's folder
    QString data_root;         // folder holding the firm folders
    QString current_firm;      // firm folder name under data_root; empty when none
    QString data_ini_path;     // data_root/<firm>/Data.ini as formed at start
    QString backup_root;
    QString templates_folder;  // install_root/sablony
    QString outputs_folder;
    bool developer_mode = false;
    QString firm_name_line;    // set by a module after it opened a firm

    QString morvel_ini_path() const { return install_root + QStringLiteral("/Morvel.ini"); }
    QString firm_folder() const {
        return current_firm.isEmpty() ? QString() : data_root + QLatin1Char('/') + current_firm;
    }
};

// The one state of this process.
ModuleState& module_state();

} // namespace morvel
