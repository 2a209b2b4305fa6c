#include "service/core/morvel9/morvel9_export.h"

#include "ledger/core/control/wip_settings.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "platform/file_error.h"
#include "platform/firebird/firebird_transaction.h"
#include "platform/path_resolver.h"
#include "platform/store/store_error.h"
#include "service/core/morvel9/control_values.h"
#include "service/core/morvel9/ledger_steps.h"
#include "service/core/morvel9/module_steps.h"
#include "shared/core/action_error.h"
#include "shared/core/firm_folders.h"
#include "shared/core/text_format.h"
#include "stock/core/control/stock_control_record.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <functional>

namespace morvel::service {

namespace {

enum class Work { Wip, Payroll, Stock, Ledger, Module, None };

struct BoxWork {
    ExportBox box;
    Work work;
    int step = -1;  // index into ledger_table_steps() or module_table_steps()
};

const QList<BoxWork>& box_works() {
    const QString ledger = QStringLiteral("Účetnictví");
    const QString invoicing = QStringLiteral("Faktury");
    const QString assets = QStringLiteral("Majetek");
    const QString livestock = QStringLiteral("Zvířata");
    const QString payroll = QStringLiteral("Mzdy");
    const QString stock = QStringLiteral("Zásoby");
    const QString control = control_files_group;
    static const QList<BoxWork> works{
        {{"scNv", "Nedokončená výroba (rid_nv.idx)", control}, Work::Wip},
        {{"scUctovano", "Uctovano", ledger}, Work::Ledger, 0},
        {{"scAdresy", "Adresy", ledger}, Work::Ledger, 1},
        {{"scOsnova", "Osnova", ledger}, Work::Ledger, 2},
        {{"scStrediska", "Strediska", ledger}, Work::Ledger, 3},
        {{"scVykony", "Vykony", ledger}, Work::Ledger, 4},
        {{"scKalkJed", "Kalkulační jednotky", ledger}, Work::Ledger, 5},
        {{"scTexty", "Předsazované texty", ledger}, Work::Ledger, 6},
        {{"scMinRok", "Minulý rok", ledger}, Work::Ledger, 7},
        {{"scBanky", "Banky", invoicing}, Work::Module, 0},
        {{"scOdbMista", "Odběrná místa", invoicing}, Work::Module, 1},
        {{"scNeskladovePolozky", "Neskladové položky", invoicing}, Work::Module, 2},
        {{"scMistnosti", "Místnosti", assets}, Work::Module, 3},
        {{"scOsoby", "Osoby", assets}, Work::Module, 4},
        {{"scStaje", "Stáje", livestock}, Work::Module, 5},
        {{"scDodOdb", "Dodavatelé a odběratelé", livestock}, Work::Module, 6},
        {{"scDruhyPohybuZvirat", "Druhy pohybů zvířat", livestock}, Work::Module, 7},
        {{"scZviHrom", "Hromadný pohyb zvířat", livestock, false}, Work::None},
        {{"scKategorieZvirat", "Kategorie zvířat", livestock}, Work::Module, 8},
        {{"scPredpisZvirat", "Předpis zvířat", livestock}, Work::Module, 9},
        {{"scMzVr", "Věta řídící (vr)", control}, Work::Payroll},
        {{"scBlok", "Blokované mzdy (blok)", payroll}, Work::Module, 10},
        {{"scHrube", "Hrubé mzdy (hrube)", payroll}, Work::Module, 11},
        {{"scListin", "Čisté mzdy (listin)", payroll}, Work::Module, 12},
        {{"scStroje", "Stroje", payroll}, Work::Module, 13},
        {{"scRidZas", "Zásoby (rid_zas)", control}, Work::Stock},
        {{"scDruhyPohybuZasob", "Druhy pohybů", stock}, Work::Module, 14},
        {{"scMatSkupiny", "Materiálové skupiny", stock}, Work::Module, 15},
        {{"scCenik", "Ceník", stock}, Work::Module, 16},
        {{"scPohybyZasob", "Pohyby zásob", stock}, Work::Module, 17},
        {{"scPredZas", "Účetní předpis zásob", stock}, Work::Module, 18},
    };
    return works;
}

bool ends_with_separator(const QString& text) {
    return text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('\\'));
}

// The firm folder's module folder however its name is cased; empty when it is missing.
QString module_folder(const QString& firm, const QString& module) { return find_entry(firm, module); }

QString nominal_path(const QString& firm, const QString& relative) {
    return QDir::toNativeSeparators(QDir(firm).filePath(relative));
}

class StepRun {
public:
    StepRun(firebird::Connection& db, QString firm, int year, ExportProgress& progress)
        : db_(db), firm_(std::move(firm)), year_(year), progress_(progress) {}

    void table(const TableStep& step) {
        progress_.step(step.label);
        const QString folder = module_folder(firm_, step.folder);
        std::optional<stock::StockControlRecord> stock;
        StepContext context{year_};
        if (step.reads_stock_control_record) {
            stock = stock::StockControlRecord::load(stock::stock_control_path(
                folder.isEmpty() ? QDir(firm_).filePath(step.folder) : folder));
            context.stock = &*stock;
        }
        firebird::Transaction t = db_.begin();
        t.execute(QStringLiteral("delete from ") + step.target);
        firebird::Statement insert = t.prepare(insert_statement(step));
        if (step.monthly()) {
            if (!folder.isEmpty()) {
                store::Database source = store::Database::readOnly(folder);
                for (int month = 1; month <= 12; ++month) {
                    const QString table = step.source + zero_pad(month, 2);
                    if (!source.tableExists(table)) continue;
                    progress_.step(step.month_label + zero_pad(month, 2));
                    context.month = month;
                    copy_rows(source, table, step, context, insert);
                }
            }
        } else {
            if (folder.isEmpty())
                throw store::StoreError(store::StoreError::Kind::MissingTable,
                                        QStringLiteral("Nenalezena složka %1.").arg(nominal_path(firm_, step.folder)));
            store::Database source = store::Database::readOnly(folder);
            copy_rows(source, step.source, step, context, insert);
        }
        t.commit();
    }

    void named_values(const QString& label, const QList<NamedValue>& values) {
        progress_.step(label);
        firebird::Transaction t = db_.begin();
        write_named_values(t, values);
        t.commit();
    }

private:
    void copy_rows(store::Database& source, const QString& table, const TableStep& step, const StepContext& context,
                   firebird::Statement& insert) {
        SourceRows rows(source, table);
        progress_.rows(rows.count());
        const int written = insert.parameter(QStringLiteral("zapsano"));
        const int changed = insert.parameter(QStringLiteral("opraveno"));
        std::vector<std::pair<int, const TargetColumn*>> columns;
        for (const QList<TargetColumn>* list : {&step.before_timestamps, &step.columns})
            for (const TargetColumn& c : *list) columns.emplace_back(insert.parameter(c.name), &c);
        int count = 0;
        while (rows.next()) {
            if (step.keeps_row && !step.keeps_row(rows)) continue;
            if (++count % 10 == 0) progress_.row(count);
            QVariant at = step.written_at ? step.written_at(rows) : QVariant();
            if (at.isNull()) at = QDateTime::currentDateTime();
            insert.bind(written, at);
            insert.bind(changed, at);
            for (const auto& [parameter, column] : columns) insert.bind(parameter, column->value(rows, context));
            insert.execute();
        }
        progress_.row(count);
    }

    firebird::Connection& db_;
    QString firm_;
    int year_;
    ExportProgress& progress_;
};

// The step's failure as the run ends with it: the transaction has kept the target as it was.
[[noreturn]] void step_failed(const QString& label, const QString& target, const QString& why) {
    throw ActionError(QStringLiteral("Export „%1“ se nepodařil; tabulka %2 databáze Morvel9 zůstala beze změny.\n%3")
                          .arg(label, target, why));
}

void run_box(const BoxWork& w, StepRun& run, const QString& firm) {
    const auto folder = [&](const char* module) {
        const QString found = module_folder(firm, QLatin1String(module));
        return found.isEmpty() ? QDir(firm).filePath(QLatin1String(module)) : found;
    };
    switch (w.work) {
    case Work::Wip:
        run.named_values(QStringLiteral("řídící soubor Nedokončené výroby"),
                         wip_control_values(ledger::WipSettings::load(
                             QDir(folder("ucet")).filePath(ledger::wip_settings_file_name))));
        return;
    case Work::Payroll:
        run.named_values(QStringLiteral("Mzdy - věta řídící"),
                         payroll_control_values(payroll::PayrollSettingsRecord::load(
                             payroll::payroll_settings_path(folder("mzdy")))));
        return;
    case Work::Stock:
        run.named_values(QStringLiteral("řídící soubor Zásoby"),
                         stock_control_values(stock::StockControlRecord::load(stock::stock_control_path(folder("zudodo")))));
        return;
    case Work::Ledger: run.table(ledger_table_steps().at(w.step)); return;
    case Work::Module: run.table(module_table_steps().at(w.step)); return;
    case Work::None: return;
    }
}

} // namespace

const QList<ExportBox>& export_boxes() {
    static const QList<ExportBox> boxes = [] {
        QList<ExportBox> out;
        for (const BoxWork& w : box_works()) out << w.box;
        return out;
    }();
    return boxes;
}

int folder_label_year(const QString& folder_text) {
    QString text = folder_text;
    if (ends_with_separator(text)) text.chop(1);
    return firm_folder_year(text).value_or(0);
}

std::optional<int> folder_run_year(const QString& folder_text) { return firm_folder_year(folder_text); }

int check_export_source(const QString& folder_text) {
    const std::optional<int> year = folder_run_year(folder_text);
    if (!year) throw ActionError(no_year_message);
    const QString ledger = find_entry(folder_text, QStringLiteral("ucet"));
    if (ledger.isEmpty() || find_entry(ledger, QStringLiteral("setup.db")).isEmpty())
        throw ActionError(QStringLiteral("Nenalezen soubor ") + nominal_path(folder_text, QStringLiteral("ucet/setup.db")));
    return *year;
}

void run_morvel9_export(const ExportRequest& request, ExportProgress& progress) {
    const int year = check_export_source(request.folder_text);
    const QString firm = request.folder_text;

    std::optional<firebird::Connection> db;
    try {
        db.emplace(firebird::Connection::open(request.target));
    } catch (const firebird::FirebirdError& e) {
        throw ActionError(no_database_message + QLatin1Char('\n') + e.message());
    }

    StepRun run(*db, firm, year, progress);
    for (const BoxWork& w : box_works()) {
        if (!w.box.enabled || !request.ticked.contains(w.box.name)) continue;
        const QString target = w.work == Work::Ledger   ? ledger_table_steps().at(w.step).target
                               : w.work == Work::Module ? module_table_steps().at(w.step).target
                                                        : QStringLiteral("hodnoty");
        try {
            run_box(w, run, firm);
        } catch (const firebird::FirebirdError& e) {
            step_failed(w.box.caption, target, e.message());
        } catch (const store::StoreError& e) {
            step_failed(w.box.caption, target, e.message());
        } catch (const FileError& e) {
            step_failed(w.box.caption, target, e.message());
        } catch (const ActionError& e) {
            step_failed(w.box.caption, target, e.message());
        }
    }
    progress.step(QStringLiteral("HOTOVO"));
}

} // namespace morvel::service
