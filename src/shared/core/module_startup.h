#pragma once
#include <QString>
#include <functional>

namespace morvel {

// Start-up of a module program: process formats, the Czech-collation self-test of the table
// store, and the shared module state from Morvel.ini in the install root. `module_key` is
// "uc", "mz", "za", "zv", "fa" or "ma". `program_path` defaults to the running program.
// Reads from Morvel.ini whether an office shares the data root through a group ([data]
// sdilet_se_skupinou=1) and makes what this run writes private to the owner, or owner and group.
void apply_data_sharing_setting(const QString& morvel_ini);
void configure_module(const QString& module_key, const QString& program_path = QString());

// True when the table store sorts the probe letters in Czech order. With `ask` and a wrong
// order the user is asked whether to go on; No asks the program to end.
bool check_czech_collation(bool ask, const QString& program_folder = QString());

// The question asked when the self-test fails; replaceable so tests can answer it.
void set_collation_question(std::function<bool(const QString& question, const QString& caption)> ask);

} // namespace morvel
