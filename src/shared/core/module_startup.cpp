#include "shared/core/module_startup.h"

#include "platform/drive_map.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "shared/core/ini_access.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/module_state.h"
#include "shared/core/czech_formats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvel {

namespace {

std::function<bool(const QString&, const QString&)>& collation_question() {
    static std::function<bool(const QString&, const QString&)> ask = ask_yes_no;
    return ask;
}

// The probe in Czech order: digits, lower before upper case, "á" after "a", "ch" after "h".
const QStringList& collation_probe() {
    static const QStringList probe{QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("a"), QStringLiteral("A"),
                                   QStringLiteral("á"), QStringLiteral("Á"), QStringLiteral("c"), QStringLiteral("C"),
                                   QStringLiteral("h"), QStringLiteral("H"), QStringLiteral("ch"), QStringLiteral("Ch"),
                                   QStringLiteral("ž"), QStringLiteral("Ž")};
    return probe;
}

bool probe_sorts_in_czech_order(store::Database& db) {
    db.exec(QStringLiteral("CREATE TABLE Cestina\n(\nZnak Char(2)\n)"));
    const QStringList& probe = collation_probe();
    for (auto it = probe.rbegin(); it != probe.rend(); ++it)
        db.exec(QStringLiteral("INSERT INTO Cestina.db\n(\nZnak\n)\nVALUES\n(\n?\n);"), {*it});
    store::Query q = db.query(QStringLiteral("SELECT * FROM Cestina\nORDER BY znak"));
    for (const QString& expected : probe) {
        if (!q.next() || q.value(0).toString() != expected) return false;
    }
    return true;
}

QString home_folder(const QString& name) { return QDir::home().filePath(name); }

// A folder from Morvel.ini: a stored drive letter resolves through [Jednotky].
QString ini_folder(const QString& ini, const DriveMap& drives, const char* section, const char* key,
                   const QString& fallback) {
    QString value = read_ini_string(ini, QString::fromLatin1(section), QString::fromLatin1(key), QString()).trimmed();
    if (value.isEmpty()) return fallback;
    value = drives.resolve(value);
    while (value.size() > 1 && (value.endsWith(QLatin1Char('/')) || value.endsWith(QLatin1Char('\\')))) value.chop(1);
    return value;
}

} // namespace

void set_collation_question(std::function<bool(const QString&, const QString&)> ask) {
    collation_question() = ask ? std::move(ask) : std::function<bool(const QString&, const QString&)>(ask_yes_no);
}

bool check_czech_collation(bool ask, const QString& program_folder) {
    const QString folder = program_folder.isEmpty() ? QCoreApplication::applicationDirPath() : program_folder;
    bool sorted = false;
    try {
        store::Database db(folder);
        db.dropTable(QStringLiteral("Cestina"));
        sorted = probe_sorts_in_czech_order(db);
    } catch (const store::StoreError&) {
        // A program folder without write access must not stop the start: test the same engine in memory.
        store::Database memory = store::Database::memory();
        sorted = probe_sorts_in_czech_order(memory);
    }
    if (!sorted && ask) {
        const QString question = QStringLiteral(
            "\nChybné nastavení českého třídění databázových tabulek.\n\n"
            "POZOR! Progam může poskytovat chybné výsledky.\n\n"
            "Můžete pokračovat v činnosti, ale důrazně doporučujeme\n"
            "program ukončit, kontaktovat výrobce a společně provést\n"
            "nastavení správných parametrů databázového stroje.\n\n"
            "Pokračovat v činnosti?\n\n");
        if (!collation_question()(question, QStringLiteral("Kontrola českého třídění")))
            QCoreApplication::exit(0);
    }
    return sorted;
}

void apply_data_sharing_setting(const QString& morvel_ini) {
    const bool group = read_ini_bool(morvel_ini, QStringLiteral("data"), QStringLiteral("sdilet_se_skupinou"), false);
    set_data_sharing(group ? DataSharing::Group : DataSharing::Owner);
    apply_private_umask();
}

void configure_module(const QString& module_key, const QString& program_path) {
    apply_czech_formats();
    const QString program = program_path.isEmpty() ? QCoreApplication::applicationFilePath() : program_path;
    const QString program_folder = QFileInfo(program).absolutePath();
    check_czech_collation(true, program_folder);

    ModuleState& state = module_state();
    state.module_key = module_key;
    state.install_root = QFileInfo(program_folder).absolutePath();
    const QString ini = state.morvel_ini_path();
    apply_data_sharing_setting(ini);
    const DriveMap drives = DriveMap::load(ini);
    state.data_root = ini_folder(ini, drives, "data", "root", home_folder(QStringLiteral("MorvelData")));
    state.developer_mode = read_ini_bool(ini, QStringLiteral("system"), QStringLiteral("developer"), false);
    state.current_firm = read_ini_string(ini, QStringLiteral("Firma"), module_key, QString()).trimmed();
    state.data_ini_path = state.data_root + QLatin1Char('/') + state.current_firm + QStringLiteral("/Data.ini");
    if (!state.current_firm.isEmpty() && !QFileInfo(state.data_root + QLatin1Char('/') + state.current_firm).isDir())
        state.current_firm.clear();
    state.backup_root = ini_folder(ini, drives, "Backup", "root", home_folder(QStringLiteral("MorvelZalohy")));
    state.templates_folder = state.install_root + QStringLiteral("/sablony");
    state.outputs_folder = ini_folder(ini, drives, "system", "dir_vystupy", home_folder(QStringLiteral("MorvelVystupy")));
    const QFileInfo outputs(state.outputs_folder);
    if (!outputs.isDir() && !(QFileInfo(outputs.path()).isDir() && make_private_folder(state.outputs_folder)))
        inform_user(QStringLiteral("Nepodařilo se vytvořit složku pro výstupy"));
}

} // namespace morvel
