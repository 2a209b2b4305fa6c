/*
 * Builds a list of named openers that bring each window, dialog or print preview of the
 * demonstration installation onto the screen, hand it to a caller's visit and put it away again.
 * Nearly every opener rests on visit_opened(), which runs a trigger, notices the window that came
 * up, visits it and closes it; openers nest these calls to reach windows that sit behind others.
 * Main windows and a few free-standing ones go through visit_shown() instead. The openers run one
 * after another on the GUI thread and share one DemoInstall, so what one of them writes to its
 * databases is there for the next. An opener returns nothing: when a button or window is missing,
 * the sign is usually that the visit was not called.
 */
#include "gallery/window_catalogue.h"

#include "gallery/demo_install.h"
#include "launcher/windows/backup_window.h"
#include "launcher/main_window/main_window.h"
#include "invoicing/core/code_lists/invoicing_code_lists.h"
#include "invoicing/main_window/invoicing_main_window.h"
#include "invoicing/windows/invoicing_windows.h"
#include "invoicing/windows/issued/issued_invoice_window.h"
#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/core/issued/invoice_posting_sheet.h"
#include "invoicing/windows/issued/issued_invoice_widgets.h"
#include "invoicing/windows/posting_dialog.h"
#include "invoicing/windows/stock_billing/stock_billing_window.h"
#include "shared/widgets/print_preview_window.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/windows/browse/journal_browse_window.h"
#include "ledger/windows/browse/new_journal_browse_window.h"
#include "ledger/core/tables/journal_table.h"
#include "ledger/main_window/ledger_main_window.h"
#include "ledger/windows/recap/recapitulation_window.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/employees/holiday_recomputation_window.h"
#include "payroll/windows/gross/gross_wage_correction_dialog.h"
#include "payroll/windows/netpay/net_pay_window.h"
#include "payroll/windows/outputs/remittances_summary_window.h"
#include "payroll/windows/netpay/pay_list_viewer.h"
#include "payroll/windows/paylist/pay_list_structure_window.h"
#include "payroll/windows/submissions/insurance_statement_2010_window.h"
#include "payroll/windows/submissions/insurance_statement_2023_window.h"
#include "payroll/windows/submissions/statement_before_2010_window.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "service/core/postal/postal_orders.h"
#include "shared/core/module_state.h"
#include "shared/widgets/output_groups.h"
#include "livestock/core/registers/cattle_register.h"
#include "livestock/main_window/livestock_main_window.h"
#include "stock/main_window/stock_main_window.h"
#include "assets/main_window/asset_main_window.h"
#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/cash/amount_in_words.h"
#include "ledger/windows/saldo/offset_amount_window.h"
#include "ledger/windows/saldo/offset_letter_window.h"
#include "ledger/windows/parameter_statements/parameter_statements_window.h"
#include "ledger/windows/parameter_statements/statement_result_window.h"
#include "ledger/windows/book_pick_window.h"
#include "ledger/windows/list_grid.h"
#include "ledger/windows/cash_voucher_list_window.h"
#include "ledger/windows/cash_voucher_window.h"
#include "ledger/windows/delivery_notes_window.h"
#include "ledger/windows/invoices_to_pay_window.h"
#include "ledger/windows/year_end/year_end_window.h"
#include "ledger/windows/statements/contributory_income_window.h"
#include "ledger/windows/list_grid.h"

#include "shared/core/interrupted_changes.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/wait_window.h"
#include "platform/store/change_holder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QListWidget>
#include <QMenu>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace morvel::gallery {

namespace {

// Limits two waits in milliseconds: for a window that is already up to be visited once the trigger
// has returned, and for a preview to finish its layout. It does not cut short a visit, nor a
// trigger that is still blocked inside a dialog's exec().
constexpr int patience_ms = 8000;

// Handles what is queued and returns; it does not wait for events still to come. Five rounds let
// events posted by earlier ones be handled too, such as the layout and paint after a show. Each
// round is limited to about 10 ms, so the whole takes some 50 ms at most unless one handler runs
// long.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Decides what counts as a window to visit. The type is compared for equality, so popups such as a
// combo box's drop-down and tool windows do not count, although their flags contain the Qt::Window
// bit as well. A hidden window does not count either, which lets a window that is kept and shown
// again pass as new.
bool is_window(const QWidget* w) {
    return w->isVisible() && !qobject_cast<const QMenu*>(w) && !w->windowFlags().testFlag(Qt::ToolTip) &&
           !w->windowFlags().testFlag(Qt::SplashScreen) && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
}

// The snapshot that new_window() compares with. The pointers are only looked up in the set and are
// not followed, so it does no harm when a window in the snapshot is destroyed before the
// comparison.
QSet<QWidget*> shown_windows() {
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (is_window(w)) shown.insert(w);
    return shown;
}

// Returns a window that is up now and was not in the snapshot, or null when there is none. Visited
// windows stay open while the ones behind them are visited, so without the snapshot an outer
// window would be taken for the one just opened.
QWidget* new_window(const QSet<QWidget*>& before) {
    // The active modal window goes first, because it is the one the trigger is waiting in and it
    // blocks the others. The list of top-level widgets has no useful order, so when a trigger
    // brings up a window and a dialog over it, the loop below could pick the wrong one.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !before.contains(modal) && is_window(modal))
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (is_window(w) && !before.contains(w)) return w;
    return nullptr;
}

// Leaves a window as a user who cancels would. For a dialog run by exec() the rejection ends that
// inner event loop, so the trigger that opened it can return; for a window that is no dialog,
// close() is the equivalent and goes through its close event.
void close_window(QWidget* w) {
    auto* dialog = qobject_cast<QDialog*>(w);
    if (!dialog) return void(w->close());
    dialog->reject();
    // A window that keeps typed work after its question (answered No here) is left all the same.
    if (dialog->isVisible()) dialog->done(QDialog::Rejected);
}

// Presses a button found by its object name anywhere below `window`; check boxes and radio buttons
// work too, being QAbstractButtons. The press is synchronous: if the button's slot runs a dialog
// with exec(), click() returns only when that dialog is closed. A name that is not found, or a
// disabled button, does nothing, and a surrounding visit_opened() then finds no new window.
void click(QWidget* window, const char* button) {
    if (auto* b = window->findChild<QAbstractButton*>(QLatin1String(button))) b->click();
}

void run_ledger(DemoInstall& d, const char* action) { d.ledger().runAction(QLatin1String(action)); }

// The pattern of the openers below: the entry is made now and the lambda runs later, when the
// entry is opened. The lambda keeps the pointer `action`, not a copy of the text, so pass string
// literals, which live as long as the program. `visit` may be captured by reference inside,
// because visit_opened() returns only when the visit is over.
CataloguedWindow payroll_action(const char* name, const char* action) {
    return {QStringLiteral("Payrix"), QLatin1String(name), [action](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { d.payroll().runAction(QLatin1String(action)); }, visit);
            }};
}

// A payroll window reached from a main-window action's window by its button (and one further).
CataloguedWindow payroll_inner(const char* name, const char* action, const char* button, const char* inner = nullptr) {
    // Each nested visit_opened() runs inside the visit of the window before it, so the outer
    // windows are still open while the innermost is looked at, and they are closed from the inside
    // out. With "btUpravit" and "btSeznam", for instance, the second button is searched in the
    // window the first one opened, not in the outer one.
    return {QStringLiteral("Payrix"), QLatin1String(name), [action, button, inner](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { d.payroll().runAction(QLatin1String(action)); }, [&](QWidget* outer) {
                    // Without `inner` the window behind `button` is the goal. The test has to come
                    // before the nested form, since click() would build a QLatin1String from the
                    // null pointer.
                    if (!inner) {
                        visit_opened([&] { click(outer, button); }, visit);
                        return;
                    }
                    visit_opened([&] { click(outer, button); },
                                 [&](QWidget* middle) { visit_opened([&] { click(middle, inner); }, visit); });
                });
            }};
}

// The demo firm has January's gross wages but no pay list; the payment windows need one.
void compute_demo_january(DemoInstall& d) {
    // The figures are computed with the settings and statutory values of the running session, so
    // the pay list agrees with what the payroll windows show. The database is opened on the
    // session's own payroll folder, where those windows look for the result.
    const payroll::PayrollSession& s = d.payroll().session();
    store::Database db(s.payroll_folder);
    // The table marks the work as done: the first opener that needs January pays for the
    // computation and later ones return here. Openers can therefore call this freely and in
    // whichever order they are run, but a change to the demonstration wages has no effect while
    // the table is there.
    if (db.tableExists(QStringLiteral("Listin01"))) return;
    payroll::NetPayRequest request;
    request.year = s.year;
    request.month = 1;
    request.settings = s.settings;
    request.statutory = s.statutory;
    payroll::compute_net_pay(db, request);
}

// A report or window of the item statistics for the demonstration firm's January; `option` names a radio
// button of the report's page to choose first.
CataloguedWindow item_statistics_print(const char* name, const char* button, const char* option = nullptr) {
    // The order inside is fixed: the pay list must exist before the statistics window is opened,
    // and the months and the radio button must be set before the press, because the press is what
    // starts the report. A null `option` leaves the choice the window opens with.
    return {QStringLiteral("Payrix"), QLatin1String(name), [button, option](DemoInstall& d, const WindowVisit& visit) {
                compute_demo_january(d);
                visit_opened([&] { d.payroll().runAction(QStringLiteral("acPolozkovaStatistika")); }, [&](QWidget* w) {
                    // Both month fields get 1, so the report covers January alone, the one month
                    // compute_demo_january() provides. A field that is not found is passed over
                    // and keeps the value the window gave it.
                    for (const char* month : {"Edit1", "Edit2"})
                        if (auto* e = w->findChild<QLineEdit*>(QLatin1String(month))) e->setText(QStringLiteral("1"));
                    if (option) click(w, option);
                    visit_opened([&] { click(w, button); }, visit);
                });
            }};
}

// A payroll window the monthly outputs hub opens for January.
CataloguedWindow payroll_hub_window(const char* name, const char* button) {
    // The month is set in the hub before the button is pressed, so that the window behind the
    // button opens on the month that has a pay list. Whatever month the hub proposes of itself is
    // overwritten.
    return {QStringLiteral("Payrix"), QLatin1String(name), [button](DemoInstall& d, const WindowVisit& visit) {
                compute_demo_january(d);
                visit_opened([&] { d.payroll().runAction(QStringLiteral("acZakladniMesicniChody")); }, [&](QWidget* hub) {
                    if (auto* month = hub->findChild<QSpinBox*>(QStringLiteral("scMesicChodu"))) month->setValue(1);
                    visit_opened([&] { click(hub, button); }, visit);
                });
            }};
}

// A print of the wage sheets window (January computed): its tree's `entry` of `group`, then `button`;
// the rates list needs the employee number shown.
CataloguedWindow wage_sheets_print(const char* name, int group, int entry, const char* button) {
    // `group` and `entry` count from 0: 0 and 1 choose the second entry of the first group, 1 and
    // 3 the fourth entry of the second group. Both must exist in the tree, because the group's
    // item is used without a test for null.
    return {QStringLiteral("Payrix"), QLatin1String(name), [group, entry, button](DemoInstall& d, const WindowVisit& visit) {
                compute_demo_january(d);
                visit_opened([&] { d.payroll().runAction(QStringLiteral("acMzdoveListySeznamyPracovniku")); }, [&](QWidget* window) {
                    if (auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("TreeView1")))
                        tree->setCurrentItem(tree->topLevelItem(group)->child(entry));
                    if (auto* number = window->findChild<QCheckBox*>(QStringLiteral("CheckBox2"))) number->setChecked(true);
                    // Choosing a tree entry and ticking the box may change what the window shows,
                    // so the events this causes are handled before the print button is pressed.
                    settle();
                    // The second page asks about the months not computed yet: Yes prints January.
                    install_user_dialogs({[](const QString&, const QString&) { return true; }});
                    // The Yes answer has to be installed before this press, as the question comes
                    // up during it. visit_opened() returns only after the preview is closed, so
                    // the answer holds for the whole print and is taken away by the next line,
                    // before another opener can meet a question of its own.
                    visit_opened([&] { click(window, button); }, visit);
                    install_user_dialogs({});
                });
            }};
}

// The credit sheet of the demonstration employee 1 as if leaving on 15 June (the date is put back
// afterwards): looked up and previewed.
CataloguedWindow credit_sheet_print(const char* name) {
    // Works on real demonstration data: employee 1 gets an end of employment, the sheet is
    // printed, and the date is removed again. The date must be written before the window looks the
    // employee up, and must stay until the preview is closed.
    return {QStringLiteral("Payrix"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                compute_demo_january(d);
                store::Database payroll(d.payroll().session().payroll_folder);
                // The date is built from the session's year, so that it lies within the year being
                // processed: with 2026 it becomes 2026-06-15. The value is bound as a parameter in
                // the form year-month-day.
                payroll.exec(QStringLiteral("UPDATE Os_karty SET pomer_do = ? WHERE Cislo = 1"),
                             {QStringLiteral("%1-06-15").arg(d.payroll().session().year)});
                install_user_dialogs({[](const QString&, const QString&) { return true; }});
                visit_opened([&] { d.payroll().runAction(QStringLiteral("acZapoctoveListy")); }, [&](QWidget* window) {
                    if (auto* number = window->findChild<QLineEdit*>(QStringLiteral("Edit1"))) number->setText(QStringLiteral("1"));
                    // BitBtn1 looks up the number just typed and BitBtn2 prints what was found, so
                    // the two presses cannot change places. The events in between are handled so
                    // that the second press sees the result of the first.
                    click(window, "BitBtn1");
                    settle();
                    visit_opened([&] { click(window, "BitBtn2"); }, visit);
                });
                install_user_dialogs({});
                // Puts the date back once the window is closed. It writes NULL and not a
                // remembered value, so it restores the data only as long as the demonstration's
                // employee 1 has no end date of his own. The openers after this one count him as
                // employed again.
                payroll.exec(QStringLiteral("UPDATE Os_karty SET pomer_do = NULL WHERE Cislo = 1"));
            }};
}

// A dialog of a window the hub opens for January: on that window's page `page`, its button `inner`.
CataloguedWindow payroll_hub_inner(const char* name, const char* button, int page, const char* inner) {
    // Three levels deep: the payroll action opens the hub, `button` opens a window from it, and
    // `inner` opens the dialog that is visited. `page` counts from 0, so 1 with "Button2" uses the
    // button of the second page. The page is turned first, as a user would have to do to reach the
    // button.
    return {QStringLiteral("Payrix"), QLatin1String(name), [button, page, inner](DemoInstall& d, const WindowVisit& visit) {
                compute_demo_january(d);
                visit_opened([&] { d.payroll().runAction(QStringLiteral("acZakladniMesicniChody")); }, [&](QWidget* hub) {
                    visit_opened([&] { click(hub, button); }, [&](QWidget* window) {
                        if (auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl1")))
                            pages->setCurrentIndex(page);
                        visit_opened([&] { click(window, inner); }, visit);
                    });
                });
            }};
}

// A statement window the main window opens for older payroll years; the demo firm is of 2026, so
// it is opened directly for January.
template <typename Window> CataloguedWindow older_statement(const char* name) {
    // `Window` may be any class that is built from the payroll main window and has an open()
    // taking the payroll session. The object lives on the opener's stack: visit_opened() must have
    // closed it before the lambda ends, which holds because that call waits for the visit.
    return {QStringLiteral("Payrix"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                compute_demo_january(d);
                Window window(&d.payroll());
                // A widget with a parent is drawn inside that parent unless it carries a window
                // flag, and is_window() would then not see it. The flag is set before the window
                // is shown, since changing flags on a visible widget hides it.
                window.setWindowFlag(Qt::Window, true);
                visit_opened([&] { window.open(d.payroll().session()); }, visit);
            }};
}

// The plain case for the ledger: the main window's action is run by name, and the window that
// comes up is visited and closed. If the action shows something else first, such as a question,
// that is what gets visited.
CataloguedWindow ledger_action(const char* name, const char* action) {
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [action](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, action); }, visit);
            }};
}

// A window reached from another one by a button of it.
CataloguedWindow ledger_inner(const char* name, const char* action, const char* button) {
    // The button is looked for in the window that the action opened, and only after that window is
    // up and its first events are handled. While the inner window is visited the outer one stays
    // open behind it; it is closed once the inner visit has returned.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [action, button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, action); },
                             [&](QWidget* outer) { visit_opened([&] { click(outer, button); }, visit); });
            }};
}

// A window of the former statements' parameter editing, on the full table's second row.
CataloguedWindow former_statements_editing(const char* name, const char* button) {
    // The window is first switched to the full table with "btAktualizovat2"; only then does the
    // row mean the right line. Rows count from 0, so goToRow(1) is the second one, and it must be
    // current before `button` is pressed, since the correction works on the current row. If the
    // window is of another class the cast gives null and the row is left alone.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, "acRozvahaVykazZisku"); }, [&](QWidget* parameters) {
                    click(parameters, "btAktualizovat2");
                    if (auto* w = qobject_cast<ledger::ParameterStatementsWindow*>(parameters)) w->grid()->goToRow(1);
                    visit_opened([&] { click(parameters, button); }, visit);
                });
            }};
}

// The former statements compiled for December, or a window their result opens by `button` (on the
// first line that carries values).
CataloguedWindow former_statements_result(const char* name, const char* button) {
    // The chain is parameters, run window, result. December is typed into the run window before
    // "Button3" compiles the statements, so the figures take in the whole year. `button` decides
    // how far to go: null stops at the result itself, a name goes on to the window which that
    // button of the result opens.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, "acRozvahaVykazZisku"); }, [&](QWidget* parameters) {
                    visit_opened([&] { click(parameters, "btSestavit2"); }, [&](QWidget* run) {
                        if (auto* month = run->findChild<QLineEdit*>(QStringLiteral("Edit1"))) month->setText(QStringLiteral("12"));
                        // The void() drops the bool that visit_opened() returns, so that the
                        // lambda can leave here with one statement and still return nothing, as a
                        // visit must.
                        if (!button) return void(visit_opened([&] { click(run, "Button3"); }, visit));
                        visit_opened([&] { click(run, "Button3"); }, [&](QWidget* result) {
                            auto* w = qobject_cast<ledger::StatementResultWindow*>(result);
                            for (size_t i = 0; w && i < w->lines().size(); ++i)
                                if (w->lines()[i].values) {
                                    // The position in lines() is used as the row of the grid, so
                                    // the two must keep the same order and the grid must have no
                                    // extra rows above. With values first appearing in the fourth
                                    // line, i is 3 and the grid goes to row 3. If no line carries
                                    // values the grid stays where it was, and the button is
                                    // pressed all the same.
                                    w->grid()->goToRow(int(i));
                                    break;
                                }
                            visit_opened([&] { click(result, button); }, visit);
                        });
                    });
                });
            }};
}

// A window two buttons further: the browse's filter runs and shows its list.
CataloguedWindow ledger_inner2(const char* name, const char* action, const char* button, const char* inner) {
    // Like ledger_inner() with one window more. `button` is pressed in the window of the action,
    // `inner` in the window that `button` opened; for the journal these are "btFiltr" and then
    // "btFiltruj", after which the list of the found rows is visited.
    return {QStringLiteral("Ledgrix"), QLatin1String(name),
            [action, button, inner](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, action); }, [&](QWidget* outer) {
                    visit_opened([&] { click(outer, button); },
                                 [&](QWidget* middle) { visit_opened([&] { click(middle, inner); }, visit); });
                });
            }};
}

// The correction of a row: the demonstration journal gets one row when it has none.
CataloguedWindow ledger_correction(const char* name) {
    // Opens the journal browse and runs its correction action, which needs a row to work on. The
    // session's own database is used, so a row added here is seen by the browse that is opened
    // next.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                ledger::LedgerSession& session = d.ledger().session();
                store::Database& db = session.database();
                // The row is added only to an empty journal, so running the opener again does not
                // add another. It is not taken out afterwards: openers run later find it in the
                // journal of January of the session's year, with 1250.5 in both amount columns.
                if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt() == 0)
                    db.insert(ledger::journal_table_name,
                              {{QStringLiteral("Mesic_zuctovani"), 1}, {QStringLiteral("Rok_zuctovani"), session.year},
                               {QStringLiteral("Davka"), 1}, {QStringLiteral("Doklad"), 1}, {QStringLiteral("Su"), 211},
                               {QStringLiteral("Kcs_MD"), 1250.5}, {QStringLiteral("Kcs"), 1250.5},
                               {QStringLiteral("Text"), QStringLiteral("vklad do pokladny")}});
                // The browse is opened by the function itself and not by a menu action, as if it
                // were called from the entry window. The correction is then reached from inside
                // the browse's visit.
                visit_opened([&] { ledger::open_journal_browse_from_entry(&d.ledger(), session); },
                             [&](QWidget* browse) {
                                 visit_opened(
                                     [&] {
                                         // The correction hangs on a QAction, which is no button,
                                         // so click() would not find it. trigger() runs it in the
                                         // same synchronous way, and a disabled action does
                                         // nothing.
                                         if (auto* a = browse->findChild<QAction*>(QStringLiteral("acUpravit")))
                                             a->trigger();
                                     },
                                     visit);
                             });
            }};
}

// The index counts from 0, so 2 is the third entry, March in a list that begins with January.
// Setting the index from code sends currentIndexChanged but not activated; a window that listened
// to activated alone would not notice the choice.
void choose_march(QWidget* saldo) {
    if (auto* months = saldo->findChild<QComboBox*>(QStringLiteral("ComboBox1"))) months->setCurrentIndex(2);
}

// A window of the saldokonto form's accounting state: March is chosen first, and `run` is
// pressed in the window before it is looked at (or, given `print`, the preview `print` brings).
CataloguedWindow saldo_month_inner(const char* name, const char* button, const char* run, const char* print = nullptr) {
    // `run` works in place: it fills the window that `button` opened, and that window is then
    // visited as it stands. It must be pressed before `print`, which would otherwise have nothing
    // to show. As an example, "Button14", "Button3" and "Button4" open the recapitulation, compute
    // it for March and preview it.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [button, run, print](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, "acVstupDoSaldokonta"); }, [&](QWidget* saldo) {
                    choose_march(saldo);
                    visit_opened([&] { click(saldo, button); }, [&](QWidget* window) {
                        click(window, run);
                        // The window is handed over without another visit_opened(), which would
                        // have handled its events, so this is the place where the effects of `run`
                        // reach the screen before the visit.
                        settle();
                        if (print) visit_opened([&] { click(window, print); }, visit);
                        else visit(window);
                    });
                });
            }};
}

// The function to call is a template argument and not a parameter, so it is fixed at compile time
// and the lambda has nothing to capture. It fits functions that take the parent widget and the
// ledger session; the main window serves as the parent. Use it for windows that should be opened
// directly, without going through an action.
template <void (*open)(QWidget*, ledger::LedgerSession&)> CataloguedWindow ledger_opener(const char* name) {
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { open(&d.ledger(), d.ledger().session()); }, visit);
            }};
}

// The entry window with an invoice kind chosen: its open-item and VAT panels show beside the grid.
CataloguedWindow entry_of_kind(const char* name, int kind) {
    // The entry window is opened directly and visited in a changed state, not as it first appears.
    // `kind` is the position in the list of document kinds, counted from 0, so 1 and 2 are its
    // second and third entries.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [kind](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { ledger::open_monthly_posting(&d.ledger(), d.ledger().session()); },
                             [&](QWidget* entry) {
                                 if (auto* kinds = entry->findChild<QComboBox*>(QStringLiteral("scDruhDokladu"))) {
                                     kinds->setCurrentIndex(kind);
                                     // setCurrentIndex() from code does not send activated, which
                                     // Qt reserves for a choice made by the user. It is sent by
                                     // hand after the index is set, so that a handler reading the
                                     // combo box finds the new kind there.
                                     emit kinds->activated(kind);
                                 }
                                 // The panels that appear for the chosen kind are laid out and
                                 // painted here; without this the visit could see the window as it
                                 // was before the choice.
                                 settle();
                                 visit(entry);
                             });
            }};
}

// A task window of a module's main window: opened by the main-menu action, by a button of the
// task window, or by a button of the window that button opened.
using TaskRunner = void (*)(DemoInstall&, const char*);

// The general form for modules whose main window runs actions by name. `run` is a plain function
// that knows which module of the installation to ask, so that the same three helpers serve
// different programs. `program` is copied into the entry and does not influence which module is
// used; the two have to be given to match.
CataloguedWindow task_action(const QString& program, TaskRunner run, const char* name, const char* action) {
    return {program, QLatin1String(name), [run, action](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run(d, action); }, visit);
            }};
}

// One button further than task_action(): the action goes to the module through `run`, the button
// to the window that came up. The outer window remains open until the inner one has been visited.
CataloguedWindow task_inner(const QString& program, TaskRunner run, const char* name, const char* action,
                            const char* button) {
    return {program, QLatin1String(name), [run, action, button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run(d, action); },
                             [&](QWidget* outer) { visit_opened([&] { click(outer, button); }, visit); });
            }};
}

// Two buttons further than the action. In the species chain "acKategorie", "btPridat",
// "btVykonyUcty", the first opens the list, the second a new record and the third the window that
// is visited. If one step brings up no window, the steps behind it are not tried.
CataloguedWindow task_inner2(const QString& program, TaskRunner run, const char* name, const char* action,
                             const char* button, const char* inner) {
    return {program, QLatin1String(name), [run, action, button, inner](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run(d, action); }, [&](QWidget* outer) {
                    visit_opened([&] { click(outer, button); },
                                 [&](QWidget* middle) { visit_opened([&] { click(middle, inner); }, visit); });
                });
            }};
}

// Has the signature of TaskRunner, so it can be given to the task helpers to make them work on the
// stock module.
void run_stock(DemoInstall& d, const char* action) { d.stock().runAction(QLatin1String(action)); }

// Ties the program's name and its runner together in one place, so that the entries of the
// catalogue cannot combine the label of one module with the actions of another.
CataloguedWindow stock_action(const char* name, const char* action) {
    return task_action(QStringLiteral("Zudodo"), run_stock, name, action);
}

CataloguedWindow stock_inner(const char* name, const char* action, const char* button) {
    return task_inner(QStringLiteral("Zudodo"), run_stock, name, action, button);
}

CataloguedWindow stock_inner2(const char* name, const char* action, const char* button, const char* inner) {
    return task_inner2(QStringLiteral("Zudodo"), run_stock, name, action, button, inner);
}

// The livestock counterpart of run_stock(). Some entries call it directly in a lambda for
// print_of(), others pass it as a TaskRunner.
void run_livestock(DemoInstall& d, const char* action) { d.livestock().runAction(QLatin1String(action)); }

CataloguedWindow livestock_action(const char* name, const char* action) {
    return task_action(QStringLiteral("Zodoziv"), run_livestock, name, action);
}

CataloguedWindow livestock_inner(const char* name, const char* action, const char* button) {
    return task_inner(QStringLiteral("Zodoziv"), run_livestock, name, action, button);
}

// January's report of the demonstration herd prepared, as step A leaves it, then the cattle
// register window opened on it.
void run_cattle_register_prepared(DemoInstall& d) {
    // Serves as the `open` step of a print, so all of this happens inside a trigger, after the
    // snapshot of windows was taken. The report must be prepared in the session's database before
    // the action is run, because the register window is opened on the prepared data.
    livestock::LivestockSession& s = d.livestock().session();
    const livestock::CattleReportChoice choice =
        livestock::check_cattle_report({"1", "", "", "101", "104", "1", "1"}, s.year);
    // The choice was checked for the same year that is passed here, and the reporting day is the
    // last one of January of that year. The callback returns true whatever text it is given, so no
    // question is put to a user.
    livestock::prepare_cattle_report(s.database(), s.lists, choice, s.year, QDate(s.year, 1, 31),
                                     [](const QString&) { return true; });
    run_livestock(d, "acUESkot");
}

// The group records' opening balances as the farm had them before January was entered: the
// month's rows are set aside while the window is shown, then put back with their counters.
// The opening balances open only before the year's first movement: the rows of every month are
// set aside while the window is looked at, and put back after.
CataloguedWindow livestock_opening(const char* name, const char* action) {
    // Changes the demonstration data for the length of one visit. The steps must keep their order:
    // copy the rows, delete them, show the window, insert the copies. Rows whose month is 0 are
    // left in place, as these are the ones the window is about.
    return {QStringLiteral("Zodoziv"), QLatin1String(name), [action](DemoInstall& d, const WindowVisit& visit) {
                store::Database& db = d.livestock().session().database();
                // Each table comes with the condition for its monthly rows. In the second table a
                // row counts as soon as either of its two months is set: months 0 and 3 are enough
                // to set it aside, 0 and 0 leave it.
                const QList<std::pair<QString, QString>> moved{
                    {QStringLiteral("Zvi_hrom"), QStringLiteral("mesic_zuctovani <> 0")},
                    {QStringLiteral("Zvi_pol"), QStringLiteral("mesic_zuctovani_zar <> 0 OR mesic_zuctovani_vyr <> 0")}};
                // Keeps the copied rows in memory, each with the table it came from, so that the
                // rows of both tables can be put back by one loop in the order they were read.
                QList<std::pair<QString, QVariantHash>> aside;
                for (const auto& [table, where] : moved) {
                    store::Query rows = db.query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where));
                    while (rows.next()) {
                        const store::Record r = rows.record();
                        QVariantHash row;
                        // Every column is taken over by name, the counters included, so the
                        // restored row has the same numbers as before and references to it still
                        // fit. Columns added to the table later are copied without a change here.
                        for (int i = 0; i < r.count(); ++i) row.insert(r.name(i), r.value(i));
                        aside.push_back({table, row});
                    }
                    // Uses the same condition as the SELECT above, so exactly the rows that were
                    // copied are deleted. The reading loop has run to its end by now; deleting
                    // earlier would lose rows not yet copied.
                    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where));
                }
                visit_opened([&] { run_livestock(d, action); }, visit);
                // Between the deletes and this point the rows exist only in `aside`. They are
                // inserted in a single transaction, so the tables do not end up with half of them,
                // and only after the window is closed, since it would otherwise see the movements
                // appear.
                db.transaction([&] {
                    for (const auto& [table, row] : aside) db.insert(table, row);
                });
            }};
}

// The movement entry window of January, opened from the start window with the month typed.
CataloguedWindow livestock_movement_entry(const char* name) {
    // The start window must get its month before "Button2", which opens the entry window for the
    // month typed. Other openers reuse this one through its `open` member and pass a visit of
    // their own, which then receives the entry window.
    return {QStringLiteral("Zodoziv"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_livestock(d, "acZadavaniPohybuMesice"); }, [&](QWidget* start) {
                    if (auto* month = start->findChild<QLineEdit*>(QStringLiteral("Edit1")))
                        month->setText(QStringLiteral("1"));
                    visit_opened([&] { click(start, "Button2"); }, visit);
                });
            }};
}

// Picks the line of an entry window's choice list that starts with `prefix`, as Enter does.
void pick_line(QWidget* window, const char* list, const char* prefix, const char* holding = "") {
    // Finds the first line that begins with `prefix` and also contains `holding`. With "101" and
    // "stáj 02", a line of category 101 in another stable is passed over. The texts are read as
    // UTF-8 because they hold accented letters, which Latin-1 would garble. When no line fits, or
    // the list does not exist, nothing is chosen and the caller is not told.
    auto* lines = window->findChild<QListWidget*>(QLatin1String(list));
    if (!lines) return;
    for (int i = 0; i < lines->count(); ++i)
        if (lines->item(i)->text().startsWith(QString::fromUtf8(prefix)) &&
            lines->item(i)->text().contains(QString::fromUtf8(holding))) {
            lines->setCurrentRow(i);
            // Making a line current does not send itemActivated, the signal of Enter or a double
            // click, so it is sent by hand. The line is made current first, in case the handler
            // asks the list for its current row and not for the item it was given.
            emit lines->itemActivated(lines->item(i));
            // Lets the window react to the choice, for example by filling the next list, before
            // the caller picks from it.
            settle();
            return;
        }
}

// The movement entry window of January with one panel open: the group's, the category and
// stable's and the movement's lines picked.
CataloguedWindow livestock_entry_panel(const char* name, const char* category, const char* stable,
                                       const char* movement) {
    return {QStringLiteral("Zodoziv"), QLatin1String(name),
            [category, stable, movement](DemoInstall& d, const WindowVisit& visit) {
                // Only the `open` member of the entry built here is used; its name goes nowhere.
                // The inner lambda takes the place of the visit, so the month has been typed and
                // the entry window is up when the picking begins, and the caller's visit gets the
                // same window afterwards.
                livestock_movement_entry("").open(d, [&](QWidget* entry) {
                    pick_line(entry, "ListBox1", "100");
                    // The picks go in the order of the lists, group, then category with stable,
                    // then movement, because what a later list offers can depend on the earlier
                    // choice. A category can occur in several stables, which is why this list is
                    // searched by both.
                    pick_line(entry, "ListBox2", category, stable);
                    pick_line(entry, "ListBox3", movement);
                    visit(entry);
                });
            }};
}

// A stock view of the movement entry window, the cattle group chosen.
CataloguedWindow livestock_stock_view(const char* name, const char* button) {
    // The group has to be picked first, since the stock view is opened for the chosen group. The
    // view is one window further, so it needs a visit_opened() of its own inside the visit of the
    // entry window.
    return {QStringLiteral("Zodoziv"), QLatin1String(name), [button](DemoInstall& d, const WindowVisit& visit) {
                livestock_movement_entry("").open(d, [&](QWidget* entry) {
                    pick_line(entry, "ListBox1", "100");
                    visit_opened([&] { click(entry, button); }, visit);
                });
            }};
}

// A window opened by `button` of the task window once `first` was clicked there.
CataloguedWindow stock_inner_after(const char* name, const char* action, const char* first, const char* button) {
    // `first` opens nothing; it only changes the state of the task window, as "scVsechny" does
    // before "Button3" or "Button6". Because click() is synchronous, its slots have run by the
    // time `button` is pressed. To press two buttons that each open a window, use stock_inner2().
    return {QStringLiteral("Zudodo"), QLatin1String(name),
            [action, first, button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_stock(d, action); }, [&](QWidget* outer) {
                    click(outer, first);
                    visit_opened([&] { click(outer, button); }, visit);
                });
            }};
}

// The outputs group "Tiskové sestavy" with one of its outputs chosen (its row in Skupiny.ini).
CataloguedWindow ledger_output(const char* name, int row) {
    // The outputs are shown inside the group window itself, so no second window is awaited and the
    // group is visited in its changed state. `row` counts from 0 in the order of the list, so
    // entries have to be renumbered when the list changes.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [row](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, "acTiskoveSestavy"); },
                             [&](QWidget* group) {
                                 if (auto* outputs = qobject_cast<OutputGroupWindow*>(group)) {
                                     // The row is marked in the list and then chosen through
                                     // choose_row(), which is called explicitly so that the
                                     // output's panel is brought up whatever the list's own
                                     // signals do.
                                     outputs->list()->setCurrentRow(row);
                                     outputs->choose_row(row);
                                 }
                                 settle();
                                 visit(group);
                             });
            }};
}

// A group window of the employee list, opened by `button` on its lower page `page` (-1: the
// list's own buttons), with the entry of its row in Skupiny.ini chosen.
CataloguedWindow payroll_list_group(const char* name, const char* button, int page, int row) {
    // Combines three steps: turn the list's lower page, press the button there, choose the row in
    // the group window that opens. The group window is then visited as it stands. It serves both
    // the documents and the electronic submissions, which differ only in button and page.
    return {QStringLiteral("Payrix"), QLatin1String(name), [button, page, row](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { d.payroll().runAction(QStringLiteral("acPracovnici")); }, [&](QWidget* list) {
                    // A negative page skips the turning, so the list stays on the page it opened
                    // with. That is meant for buttons that do not belong to a page, as
                    // "btVystupy".
                    if (auto* pages = list->findChild<QTabWidget*>(QStringLiteral("PageControl1")); pages && page >= 0)
                        pages->setCurrentIndex(page);
                    visit_opened([&] { click(list, button); }, [&](QWidget* group) {
                        if (auto* outputs = qobject_cast<OutputGroupWindow*>(group)) {
                            outputs->list()->setCurrentRow(row);
                            outputs->choose_row(row);
                        }
                        settle();
                        visit(group);
                    });
                });
            }};
}

// The employee list's group "Výstupy" with one of its documents chosen.
CataloguedWindow payroll_document(const char* name, int row) { return payroll_list_group(name, "btVystupy", -1, row); }

// The list's page "e-Podání" and its group "Nové ePodání" with one of its submissions chosen.
CataloguedWindow payroll_submission(const char* name, int row) {
    // Pages count from 0, so 2 is the third page of the lower part. The row numbers given in the
    // catalogue follow the order of the submissions in the group's list.
    return payroll_list_group(name, "btPridatEPodani", 2, row);
}

// A ledger task window shown by `show` on the main window's session (windows the demonstration
// firm reaches only with data it does not hold, such as a cash document or a stock folder).
template <typename W>
CataloguedWindow ledger_window(const char* name, std::function<void(W&, ledger::LedgerSession&)> show) {
    // W has to be written out at the call, as in ledger_window<ledger::CashVoucherWindow>, because
    // it cannot be deduced from a lambda that is turned into a std::function. `show` may block,
    // for example in exec(): the poll of visit_opened() runs inside that loop and closes the
    // window.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [show](DemoInstall& d, const WindowVisit& visit) {
                // The window is fetched inside the trigger, after the snapshot was taken. One that
                // stays hidden between uses and is shown now therefore counts as new.
                visit_opened([&] { show(ledger::kept_window<W>(&d.ledger(), d.ledger().session()), d.ledger().session()); },
                             visit);
            }};
}

// Made-up content for the cash voucher windows, used by the voucher itself and by its correction.
// It touches no database, so these windows can be shown although the demonstration firm holds no
// voucher.
ledger::CashVoucher sample_voucher() {
    ledger::CashVoucher v;
    v.kind = ledger::CashVoucher::Receipt;
    v.number = QStringLiteral("17");
    v.amount_label = QStringLiteral("1 250,50  Kč");
    // The words are made from the number 1250.5 while the label above is a text typed in, so the
    // two must be changed together. The correction window's entry repeats the amount as a text as
    // well.
    v.in_words = ledger::cislo_slovy(1250.5);
    v.vat1 = v.vat2 = QStringLiteral("0,00");
    v.purpose = QStringLiteral("tržba za seno");
    return v;
}

// The service program opens its windows by buttons on its main window and not by named actions, so
// the main window itself is searched. It does not have to be visible for that: a button can be
// pressed from code while its window is hidden.
CataloguedWindow service_button(const char* name, const char* button) {
    return {QStringLiteral("Raruzezu"), QLatin1String(name), [button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { click(&d.service(), button); }, visit);
            }};
}

// A window reached through the service program's windows by pressing `buttons` in turn, the first
// on the main window; with `january` the demo's January pay list is computed first.
void visit_along(QWidget* from, const std::vector<const char*>& buttons, size_t i, const WindowVisit& visit) {
    // The recursion ends at the last button, whose window gets the caller's visit. For the buttons
    // A, B, C the call with i = 0 presses A on the main window, i = 1 presses B in the window of
    // A, and i = 2 presses C in the window of B and visits what comes up. The list must hold at
    // least one button.
    if (i + 1 == buttons.size()) {
        visit_opened([&] { click(from, buttons[i]); }, visit);
        return;
    }
    // The recursive call is made inside the visit of the window just opened, so that window
    // remains up while the path goes on. `buttons` and `visit` are passed by reference all the way
    // down, which is fine as every level returns before the one above it.
    visit_opened([&] { click(from, buttons[i]); }, [&](QWidget* next) { visit_along(next, buttons, i + 1, visit); });
}

// The vector of buttons is copied into the entry, so a braced list in the catalogue is enough; the
// texts themselves must still be literals. `january` is for paths that end at figures taken from a
// pay list.
CataloguedWindow service_path(const char* name, std::vector<const char*> buttons, bool january = false) {
    return {QStringLiteral("Raruzezu"), QLatin1String(name), [buttons, january](DemoInstall& d, const WindowVisit& visit) {
                if (january) compute_demo_january(d);
                visit_along(&d.service(), buttons, 0, visit);
            }};
}

// A service window reached from a window of the main window's button.
CataloguedWindow service_inner(const char* name, const char* button, const char* inner,
                               std::function<void(QWidget*)> prepare = {}) {
    // Captures by copy, because the entry outlives this call and `prepare` would otherwise refer
    // to a parameter that is gone. `prepare` runs on the open outer window just before `inner` is
    // pressed, and an empty one is skipped.
    return {QStringLiteral("Raruzezu"), QLatin1String(name), [=](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { click(&d.service(), button); }, [&](QWidget* outer) {
                    if (prepare) prepare(outer);
                    visit_opened([&] { click(outer, inner); }, visit);
                });
            }};
}

// The preview of an employment document of the page `page`.
CataloguedWindow service_document(const char* name, int page) {
    // The page is turned in the `prepare` step, so it is set when "Button1" makes the preview.
    // Pages count from 0. The employment contract has an entry without this helper, which leaves
    // the page as the window opens. The tab widget must exist, as it is used without a test.
    return service_inner(name, "SpeedButton1", "Button1", [page](QWidget* documents) {
        documents->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(page);
    });
}

// Works like service_button() for the invoicing program, whose windows are opened by buttons of
// its main window as well.
CataloguedWindow invoicing_button(const char* name, const char* button) {
    return {QStringLiteral("Vuradur"), QLatin1String(name), [button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { click(&d.invoicing(), button); }, visit);
            }};
}

// The posting dialog on its own, as the issued invoice hands it over.
CataloguedWindow invoicing_posting(const char* name, const char* inner = nullptr) {
    // Opens the dialog directly from the main window's session, with no invoice behind it. With
    // `inner` the dialog is only the way to a window that one of its buttons opens, such as the
    // chart of accounts.
    return {QStringLiteral("Vuradur"), QLatin1String(name), [inner](DemoInstall& d, const WindowVisit& visit) {
                // The installation hands out the main window as a more general type, while the
                // session is reached only through the real class. The cast is not checked at run
                // time, so invoicing() has to return an InvoicingMainWindow.
                auto& main = static_cast<invoicing::InvoicingMainWindow&>(d.invoicing());
                auto open = [&] {
                    // The code lists are loaded into the session's ledger part before the dialog
                    // is built on them. Both calls are in the one lambda, so the two branches
                    // below share the same trigger and cannot differ in this step.
                    invoicing::load_code_lists(main.session().ledger);
                    invoicing::open_posting_dialog(&main, main.session());
                };
                if (!inner) visit_opened(open, visit);
                else visit_opened(open, [&](QWidget* outer) { visit_opened([&] { click(outer, inner); }, visit); });
            }};
}

// The bank choice of a payment order: the demonstration books collected, every item chosen.
CataloguedWindow payment_bank_choice(const char* name, const char* inner = nullptr) {
    // Goes from the orders window to the selection and on to the choice of the bank. "btPokracuj"
    // is the name of a button in the orders window and of another in the selection; click()
    // searches only the window it is given, so each press reaches the right one.
    return {QStringLiteral("Vuradur"), QLatin1String(name), [inner](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { click(&d.invoicing(), "btFapBankovniPrikazy"); }, [&](QWidget* orders) {
                    visit_opened([&] { click(orders, "btPokracuj"); }, [&](QWidget* selection) {
                        // Moves all items to the chosen side first. Continuing from the selection
                        // is meant for chosen items, so the press of "btPokracuj" has to come
                        // after this one.
                        click(selection, "btPresunoutVse");
                        if (!inner) visit_opened([&] { click(selection, "btPokracuj"); }, visit);
                        else visit_opened([&] { click(selection, "btPokracuj"); },
                                          [&](QWidget* choice) {
                                              // The picker of the printed order lists every own account.
                                              if (auto* pages = choice->findChild<QTabWidget*>()) pages->setCurrentIndex(0);
                                              // The first page is turned to before this press, so
                                              // that `inner` works on the printed order. The tab
                                              // widget is found by its type alone, which assumes
                                              // that the choice window's first one is the right
                                              // one.
                                              visit_opened([&] { click(choice, inner); }, visit);
                                          });
                    });
                });
            }};
}

// For the windows one step behind the invoicing main window. Of `button` and `inner`, the first
// belongs to the main window and the second to the window it opened; the price list, for example,
// is reached by "btFakturace" and then "btSklad".
CataloguedWindow invoicing_inner(const char* name, const char* button, const char* inner) {
    return {QStringLiteral("Vuradur"), QLatin1String(name), [button, inner](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { click(&d.invoicing(), button); },
                             [&](QWidget* outer) { visit_opened([&] { click(outer, inner); }, visit); });
            }};
}

// What a user types into a window before pressing its print button: line edits by name.
using Typing = std::vector<std::pair<const char*, const char*>>;

// Replaces the whole content of each edit named; names that are not found are skipped. The text is
// read as UTF-8, so places and dates may hold accents. Qt sends textChanged for this but not
// textEdited, which is kept for typing by a user.
void type_into(QWidget* window, const Typing& typing) {
    for (const auto& [name, text] : typing)
        if (auto* edit = window->findChild<QLineEdit*>(QLatin1String(name))) edit->setText(QString::fromUtf8(text));
}

// A print: `open` brings up the window, `prepare` sets it up as the user does (may be empty), the
// user types `typing` and presses `button`, and the preview that comes up is looked at.
CataloguedWindow print_of(const char* program, const char* name, std::function<void(DemoInstall&)> open,
                          std::function<void(QWidget*)> prepare, Typing typing, const char* button) {
    // Runs the steps in a fixed order: open, prepare, type, handle events, press. Preparing comes
    // before typing because it can bring up the panel whose fields are to be filled, or change
    // defaults that the typing should override. The functions and the typing are copied into the
    // entry; the button's name has to be a literal.
    return {QLatin1String(program), QLatin1String(name),
            [open, prepare, typing, button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { open(d); }, [&](QWidget* window) {
                    if (prepare) prepare(window);
                    type_into(window, typing);
                    settle();
                    visit_opened([&] { click(window, button); }, visit);
                });
            }};
}

// A window of the fixed-assets program: its main-menu action's window, or one a button there opens.
CataloguedWindow asset_window(const char* name, const char* action, const char* button = nullptr) {
    // Without `button` the window of the action is itself the goal and is visited directly.
    // Otherwise it stays open as the way to the second window. One helper thus covers what takes
    // two for the ledger.
    return {QStringLiteral("Daz"), QLatin1String(name), [action, button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { d.assets().runAction(QLatin1String(action)); }, [&](QWidget* outer) {
                    if (!button) return visit(outer);
                    visit_opened([&] { click(outer, button); }, visit);
                });
            }};
}

// A print that needs nothing set up or typed: the two empty braces leave out the preparation and
// the typing, and the report comes out with the values the window opens with.
CataloguedWindow asset_print(const char* name, const char* action, const char* button) {
    return print_of("Daz", name, [action](DemoInstall& d) { d.assets().runAction(QLatin1String(action)); }, {}, {}, button);
}

// A print of a window that a button of the action's window opens.
CataloguedWindow asset_inner_print(const char* name, const char* action, const char* opener, const char* button) {
    // One window deeper than asset_print(): `opener` is pressed in the window of the action,
    // `button` in the window this brings up. Both prints of the search through the years share the
    // opener "Button11" and differ only in the last button.
    return {QStringLiteral("Daz"), QLatin1String(name), [action, opener, button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { d.assets().runAction(QLatin1String(action)); }, [&](QWidget* outer) {
                    visit_opened([&] { click(outer, opener); }, [&](QWidget* inner) {
                        // visit_opened() has handled the first events of the window already; this
                        // second round gives a window that loads its content after being shown
                        // more room to finish before the print is asked for.
                        settle();
                        visit_opened([&] { click(inner, button); }, visit);
                    });
                });
            }};
}

// The typing is taken by value and moved on, so a braced list at the call is built once. An empty
// list prints with the window's own defaults.
CataloguedWindow stock_print(const char* name, const char* action, Typing typing, const char* button) {
    return print_of("Zudodo", name, [action](DemoInstall& d) { run_stock(d, action); }, {}, std::move(typing), button);
}

// The contributory organisation's statements: the demonstration firm is a business, so they are
// opened over its journal without the menu, which shows them to contributory firms only.
CataloguedWindow contributory_print(const char* name, void (*open)(QWidget*, ledger::LedgerSession&), const char* button) {
    // `open` is a plain function pointer and is captured as such, so it stays valid for the life
    // of the catalogue. It is run inside the trigger, with the ledger's main window as parent and
    // its session as the data to read.
    return print_of("Ledgrix", name, [open](DemoInstall& d) { open(&d.ledger(), d.ledger().session()); }, {}, {}, button);
}

// The correction of the income statement's first item row.
CataloguedWindow contributory_correction(const char* name) {
    // The statement is opened directly, the grid is set to a row, and the correction of that row
    // is visited. The window is left by cancelling, so the correction is not confirmed.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { ledger::open_contributory_income(&d.ledger(), d.ledger().session()); },
                             [&](QWidget* income) {
                                 // Rows count from 0, so 2 is the third row of the grid; the rows
                                 // above it are not item rows. The row must be set before
                                 // "btUpravit" is pressed, since the correction is for the current
                                 // row.
                                 if (auto* grid = income->findChild<ledger::ListGrid*>(QStringLiteral("grVykaz")))
                                     grid->goToRow(2);
                                 visit_opened([&] { click(income, "btUpravit"); }, visit);
                             });
            }};
}

// For previews that a button of the action's own window brings. Some entries use it for a window
// that is no preview, as the VAT return opened from the VAT desk: the steps are the same, and the
// visit just gets whatever window comes up.
CataloguedWindow ledger_print(const char* name, const char* action, Typing typing, const char* button) {
    return print_of("Ledgrix", name, [action](DemoInstall& d) { run_ledger(d, action); }, {}, std::move(typing), button);
}

// The VAT desk's months: the demonstration firm's first quarter.
const Typing vat_quarter{{"scMesicOd", "1"}, {"scMesicDo", "3"}};

// The VAT return's print, from the return the VAT desk opens for the quarter.
CataloguedWindow vat_return_print(const char* name) {
    // The quarter is typed on the desk before "btPriznani", because the return is opened for the
    // months given there. The preview then comes from the return and not from the desk, so it
    // takes one visit more than ledger_print() makes.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, "acDPH"); }, [&](QWidget* desk) {
                    type_into(desk, vat_quarter);
                    settle();
                    visit_opened([&] { click(desk, "btPriznani"); },
                                 [&](QWidget* form) { visit_opened([&] { click(form, "btNahled"); }, visit); });
                });
            }};
}

// The demonstration quarter chosen in the control statement or EC sales list window.
void choose_vat_quarter(QWidget* filing) {
    // Index 12 is the thirteenth entry of the list, counted from 0. The choice goes by position
    // and not by text, so it moves if entries are added or removed before it. A window without
    // this list keeps the period it opened with.
    if (auto* period = filing->findChild<QComboBox*>(QStringLiteral("scObdobi"))) period->setCurrentIndex(12);
}

// A filing window showing the demonstration quarter, or the preview its `button` brings.
CataloguedWindow vat_filing(const char* name, const char* action, const char* button = nullptr) {
    // The period is set and its effects are handled in both cases, so the window that is visited
    // and the preview that is printed show the same quarter. A null `button` stops at the window.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [action, button](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, action); }, [&](QWidget* filing) {
                    choose_vat_quarter(filing);
                    settle();
                    if (!button) return visit(filing);
                    visit_opened([&] { click(filing, button); }, visit);
                });
            }};
}

// A print of the outputs group "Tiskové sestavy", its output chosen by its row.
CataloguedWindow ledger_output_print(const char* name, int row, Typing typing, const char* button) {
    // The output is chosen in the preparation step, before anything is typed, because the fields
    // to fill belong to the chosen output. With row 2, for instance, the fields "edHkOd" and
    // "edHkDo" get 1 and 3 and the report covers January to March.
    return print_of(
        "Ledgrix", name, [](DemoInstall& d) { run_ledger(d, "acTiskoveSestavy"); },
        [row](QWidget* group) {
            if (auto* outputs = qobject_cast<OutputGroupWindow*>(group)) {
                outputs->list()->setCurrentRow(row);
                outputs->choose_row(row);
            }
        },
        std::move(typing), button);
}

// The trial balance the outputs group prints through its template, the whole year (the
// demonstration chart lacks some posted accounts: the question about them is answered Yes).
CataloguedWindow template_trial_balance_print(const char* name) {
    // Needs its own opener because the button has to be found in one panel of the group, and a
    // question has to be answered on the way. Nothing is typed, so the period is the one the panel
    // proposes.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, "acTiskoveSestavy"); }, [&](QWidget* group) {
                    if (auto* outputs = qobject_cast<OutputGroupWindow*>(group)) {
                        outputs->list()->setCurrentRow(1);
                        outputs->choose_row(1);
                    }
                    settle();
                    // The panel is looked up inside the group window by its object name, and only
                    // after its output was chosen and the events were handled. The button is then
                    // searched within the panel, so one of the same name elsewhere in the group is
                    // not pressed by mistake. Without the panel the opener ends and nothing is
                    // visited.
                    QWidget* balance = group->findChild<QWidget*>(QStringLiteral("TForm130"));
                    if (!balance) return;
                    install_user_dialogs({[](const QString&, const QString&) { return true; }});
                    // The answer is in force from before the press until the preview is closed,
                    // and is then withdrawn. Left in place, it would say Yes to questions of the
                    // openers that follow.
                    visit_opened([&] { click(balance, "btTisk"); }, visit);
                    install_user_dialogs({});
                });
            }};
}

// A print of a window that `button` of an action's window opens: the user types `typing` there and
// presses `print`.
CataloguedWindow ledger_inner_print(const char* name, const char* action, const char* button, Typing typing,
                                    const char* print) {
    // The typing goes into the second window, not into that of the action; ledger_print() is the
    // one that types into the first. The reminders are an example: "Button10" opens them, the
    // place is typed there, and "btNahled" brings the preview.
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [action, button, typing, print](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, action); }, [&](QWidget* outer) {
                    visit_opened([&] { click(outer, button); }, [&](QWidget* window) {
                        type_into(window, typing);
                        settle();
                        visit_opened([&] { click(window, print); }, visit);
                    });
                });
            }};
}

// The protocol of the year-end transfer, printed once the transfer ran (the window's question
// answered Yes). It comes last of the ledger's windows: the next year exists afterwards.
CataloguedWindow year_end_protocol(const char* name) {
    return {QStringLiteral("Ledgrix"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { run_ledger(d, "acRocniPrevody"); }, [&](QWidget* window) {
                    // The transfer is run by a direct call with true as the given answer, and not
                    // by pressing its button. It really happens in the demonstration data, unlike
                    // most openers, which only look. The protocol exists only after it, so
                    // "Button3" has to follow.
                    if (auto* year_end = qobject_cast<ledger::YearEndWindow*>(window)) year_end->transfer(true);
                    settle();
                    visit_opened([&] { click(window, "Button3"); }, visit);
                });
            }};
}

// The demonstration invoice as a new user writes it: a customer and two services.
invoicing::IssuedInvoice written_demo_invoice(invoicing::IssuedInvoice inv) {
    // Takes the invoice by value and returns the changed copy, so what is not set here, such as
    // the number, the dates or the price mode, stays as the caller gave it. Passing the window's
    // current invoice keeps its defaults; passing an empty one means that the caller must fill in
    // the rest.
    inv.customer = QStringLiteral("1");
    inv.address = {QStringLiteral("Statek Horní Lhota s.r.o."), QStringLiteral("Polní 12"), QString(),
                   QStringLiteral("Horní Lhota")};
    inv.postcode = QStringLiteral("252 10");
    inv.ico = QStringLiteral("27082440");
    inv.dic = QStringLiteral("CZ27082440");
    // The amounts are texts with a decimal comma, as a user types them. The order in each line is
    // text, unit, quantity, price and rate, and the loop below reads them by that position. For
    // checking a preview: 2,5 × 850 is 2125 and 14 × 25 is 350.
    const QStringList lines[] = {{"Práce traktoru s obsluhou", "hod", "2,5", "850", "21"},
                                 {"Doprava materiálu", "km", "14", "25", "12"}};
    for (int i = 0; i < 2; ++i) {
        // The lines are written in place and not appended, so the invoice must already have room
        // for two of them. The loop's limit has to follow the number of lines above.
        invoicing::InvoiceLine& line = inv.lines[size_t(i)];
        line[invoicing::ColText] = lines[i][0], line[invoicing::ColUnit] = lines[i][1];
        line[invoicing::ColQuantity] = lines[i][2], line[invoicing::ColPrice] = lines[i][3];
        line[invoicing::ColRate] = lines[i][4];
        // Has to come last for each line, because it works from the quantity, price and rate just
        // set and from the invoice's price mode. Without it the line would show its inputs but no
        // fitting amounts.
        invoicing::recompute_line(line, inv.priceMode);
    }
    return inv;
}

// A preview of invoices visited once laid out (only then does "Storno" answer), and left by
// "Storno", so that nothing is issued.
void visit_then_storno(PrintPreviewWindow& preview, const WindowVisit& visit) {
    // The preview is laid out while the event loop runs, so events are handled in short turns
    // until it reports the end. After the time limit it goes on regardless, so a slow preview is
    // visited unfinished and the run does not hang.
    QElapsedTimer waited;
    waited.start();
    while (!preview.rendering_finished() && waited.elapsed() < patience_ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    visit(&preview);
    // Pressed only after the visit has returned, because it ends the preview. This is what gives
    // control back to the invoicing window that started the print, with the answer that the
    // invoices were not accepted.
    click(&preview, "btStorno");
}

// The demonstration invoice as a new user writes it, previewed by "Náhled" and left by "Storno",
// so that nothing is issued.
CataloguedWindow invoice_print(const char* name) {
    // Here the preview does not go through visit_opened(): the invoice window passes it to the
    // `previewRunner` hook, which visits it and presses "Storno". The outer visit_opened() only
    // opens and closes the invoice window.
    return {QStringLiteral("Vuradur"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { click(&d.invoicing(), "btFakturace"); }, [&](QWidget* window) {
                    auto* invoice_window = qobject_cast<invoicing::IssuedInvoiceWindow*>(window);
                    // Without the real class there is neither an invoice to fill in nor a hook to
                    // set, so the opener ends and the window is just closed.
                    if (!invoice_window) return;
                    // Starts from the invoice the window already shows, so its number and dates
                    // are kept and only the customer and the lines are added. check() follows on
                    // the complete invoice, before the preview is asked for.
                    invoice_window->showInvoice(written_demo_invoice(invoice_window->invoice()));
                    invoice_window->check();
                    // The hook captures the caller's visit by reference, so it must not outlive
                    // this lambda. That is why it is set just before the press, which is
                    // synchronous, and cleared directly after it.
                    invoice_window->previewRunner = [&](PrintPreviewWindow& preview) { visit_then_storno(preview, visit); };
                    click(window, "Button7");
                    invoice_window->previewRunner = nullptr;
                    // The lines the visit typed are dropped, so that leaving the invoice asks nothing.
                    invoicing::IssuedInvoice left = invoice_window->invoice();
                    // The invoice is read back and shown again with no lines at all, while the
                    // customer stays. This has to be done before the lambda ends, since the
                    // closing of the window follows immediately.
                    left.lines = {};
                    invoice_window->showInvoice(left);
                });
            }};
}

// The demonstration store's January sales billed by "Fakturace skladová", previewed and left by
// "Storno", so that nothing is written.
CataloguedWindow stock_billing_print(const char* name) {
    // Follows invoice_print(): the preview arrives through a hook and is left by "Storno". The
    // difference is that nothing is written by hand; the invoices come from the store's own
    // documents, so the demonstration stock must hold sales in January.
    return {QStringLiteral("Vuradur"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { click(&d.invoicing(), "btFakturaceSkladova"); }, [&](QWidget* window) {
                    auto* billing = qobject_cast<invoicing::StockBillingWindow*>(window);
                    if (!billing) return;
                    // The period and the first document number must both be in place before
                    // "btZpracuj", which reads them. The fields are used without a test for null,
                    // so they have to exist under these names.
                    billing->findChild<QLineEdit*>(QStringLiteral("edObdobi"))->setText(QStringLiteral("1"));
                    billing->findChild<QLineEdit*>(QStringLiteral("edDokladOd"))->setText(QStringLiteral("701"));
                    // Set right before the press and cleared right after, because it refers to the
                    // visit of this call only. The billing window itself may be used again by a
                    // later opener.
                    billing->previewRunner = [&](PrintPreviewWindow& preview) { visit_then_storno(preview, visit); };
                    click(window, "btZpracuj");
                    billing->previewRunner = nullptr;
                });
            }};
}

// The late-payment interest over the demonstration journal: the run's list of late payments and,
// with every payment priced at 0,05 % a day, its statement, the invoice header and the invoices.
// Closing ends each step, and the marking question at the end is answered No.
CataloguedWindow interest_window(const char* name, const char* step) {
    // The step is turned into a QString that the lambda copies, so it can be compared by content
    // at each level. The steps lie on one path, and each entry leaves it where its own window is
    // reached: "run" at the first window, "items" at the second, "header" at the third.
    const QString which = QLatin1String(step);
    return {QStringLiteral("Vuradur"), QLatin1String(name), [which](DemoInstall& d, const WindowVisit& visit) {
                visit_opened([&] { click(&d.invoicing(), "btUrokyZProdleni"); }, [&](QWidget* run) {
                    if (which == QLatin1String("run")) return visit(run);
                    visit_opened([&] { click(run, "btZpracuj"); }, [&](QWidget* items) {
                        if (which == QLatin1String("items")) return visit(items);
                        // Leaves before the rate is set and before the loop below, so the
                        // statement shows the payments as the run listed them. The void() only
                        // drops the result, since a visit returns nothing.
                        if (which == QLatin1String("statement")) return void(visit_opened([&] { click(items, "btNahled"); }, visit));
                        auto* grid = items->findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
                        // A rate of 0,05 % a day on an overdue 10 000 makes 5 a day. It is typed
                        // once, before the loop, and the button in the loop applies it to one
                        // payment after another.
                        if (auto* rate = items->findChild<QLineEdit*>(QStringLiteral("edSazbaProc"))) rate->setText(QStringLiteral("0,05"));
                        // The button works on the current row, so each row is made current before
                        // the press. If the grid is not found the loop is not entered. The number
                        // of rows is read anew on every turn, which keeps the loop within the grid
                        // if a press changes it.
                        for (int row = 0; grid && row < grid->rowCount(); ++row) {
                            grid->setCurrentCell(row, 0);
                            click(items, "btDosadProc");
                        }
                        visit_opened([&] { click(items, "btFaktury"); }, [&](QWidget* header) {
                            if (which == QLatin1String("header")) return visit(header);
                            // The invoices get a number of their own, clear of the ordinary
                            // series, before they are previewed. It must be there when "btNahled"
                            // is pressed, because the invoices are made from this header.
                            if (auto* number = header->findChild<QLineEdit*>(QStringLiteral("edCislo")))
                                number->setText(QStringLiteral("2026900"));
                            // The end of the path, used by the step "invoices". A step name that
                            // none of the tests above knows also arrives here, so a misspelt one
                            // shows this preview and not an error.
                            visit_opened([&] { click(header, "btNahled"); }, visit);
                        });
                    });
                });
            }};
}

// The accounting document that "Uložit" of the demonstration invoice's posting proposal prints.
// The proposal is saved into the invoicing's provisional journal only, in January, section A.4.
CataloguedWindow invoice_accounting_document(const char* name) {
    // Builds the posting dialog by hand with a filled proposal, since no issued invoice stands
    // behind it. The dialog is visited only in order to press "Uložit"; what the caller gets to
    // see is the preview that the saving brings up.
    return {QStringLiteral("Vuradur"), QLatin1String(name), [](DemoInstall& d, const WindowVisit& visit) {
                auto& main = static_cast<invoicing::InvoicingMainWindow&>(d.invoicing());
                invoicing::InvoicingSession& session = main.session();
                invoicing::load_code_lists(session.ledger);
                // Begins with an empty invoice, not with that of an open window, so the number,
                // the dates and the currency that a window would supply are set in the lines that
                // follow.
                invoicing::IssuedInvoice inv = written_demo_invoice({});
                // Uses the next free number of the series without taking it, as nothing is
                // assigned back to the session here.
                inv.number = session.issued.next_number;
                // The dates lie in the session's year, so the posting falls into a year the books
                // know: issued and taxable on 15 January, due 14 days later on the 29th.
                inv.taxableDate = inv.issued = DateValue::fromYmd(session.year(), 1, 15);
                inv.due = DateValue::fromYmd(session.year(), 1, 29);
                inv.currency = QStringLiteral("Kč");
                invoicing::PostingDialog dialog(session, &main);
                // The dialog has the main window as its parent and must still stand as a window of
                // its own, since new_window() searches only top-level widgets.
                dialog.setWindowFlag(Qt::Window, true);
                dialog.prepare(inv.number, invoicing::invoice_party(inv), false);
                // A copy of the dialog's sheet, taken after prepare() so that it carries what was
                // set up there. Changes to it do not reach the dialog until showFilledSheet()
                // hands it back.
                invoicing::PostingSheet sheet = dialog.sheet();
                sheet.month = 1;
                // The month is set beforehand. The filling puts the invoice, the session's rates
                // and the posting template together into the proposal, and gives it the session's
                // document number.
                invoicing::fill_invoice_sheet(sheet, inv, invoicing::session_rates(session), session.issued.posting_template,
                                              session.issued.document_number, session.ledger.control);
                // The section is stored as a position in the list of sections, not as its code, so
                // it is looked up by text and follows the list if its order changes. It is set
                // after the filling, which could otherwise overwrite it.
                sheet.section = int(invoicing::control_statement_sections().indexOf(QStringLiteral("A.4.")));
                dialog.showFilledSheet(sheet);
                // exec() blocks until the dialog is closed, so the dialog on the stack outlives
                // the visit, including the one of the preview that saving opens. When "btUlozit"
                // has already closed the dialog, the closing that follows finds it hidden.
                visit_opened([&] { dialog.exec(); },
                             [&](QWidget* window) { visit_opened([&] { click(window, "btUlozit"); }, visit); });
            }};
}

} // namespace

// Runs `trigger`, visits the first window that comes up because of it and closes that window;
// returns true if this happened. A timer does the looking, because a trigger that opens a modal
// dialog does not return until the dialog is closed, while timers still fire in the dialog's own
// event loop. Calls can be nested: a visit may call this again to go one window further. Call it
// on the GUI thread only.
bool visit_opened(const std::function<void()>& trigger, const WindowVisit& visit) {
    // Must be taken before the trigger runs. In a nested call it includes the outer windows that
    // are being visited, so they are not taken for new ones.
    const QSet<QWidget*> before = shown_windows();
    QWidget* visited = nullptr;
    bool done = false;
    QTimer poll;
    // Short enough that little time is lost on each of the many windows, and it needs no signal
    // from the window that is awaited. A tick that finds nothing new simply leaves the work to the
    // next.
    poll.setInterval(30);
    // The lambda refers to the locals of this call. That is sound because the timer is itself a
    // local and is gone, with its connection, when the function returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (visited) {
            // Once ours is closed, anything else that comes up (a question on closing) is closed too.
            if (QWidget* stray = new_window(before)) close_window(stray);
            return;
        }
        QWidget* w = new_window(before);
        if (!w) return;
        // Noted before the event loop is run again below, so that later ticks take the branch
        // above and no second visit is started. The trigger can still be busy after the visit, for
        // example with a further question.
        visited = w;
        settle();
        // Runs inside the timer's callback, and for a modal dialog that means inside the trigger's
        // exec(). The trigger is therefore halted at its dialog for as long as the visit lasts.
        visit(w);
        // Only after the visit, which needs the window open. Closing a modal dialog ends its event
        // loop and lets the trigger go on behind its exec(). `done` is set last, so true means
        // visited and closed.
        close_window(w);
        done = true;
    });
    poll.start();
    // With a modal dialog the whole visit takes place within this call. With a window that is
    // merely shown it returns at once, and the visit is made by the event handling that follows.
    trigger();
    // No window of these programs comes up later than the events its trigger left behind (no
    // delayed timer, thread or socket opens one): a trigger back with no window up opened none.
    if (!done) settle();
    // Gives up early when no window is there, so a missing button costs a moment and not the full
    // patience. A window that is up but has not met a tick yet, which happens when the trigger
    // returned within the 30 ms, goes on to the wait below.
    if (!done && !visited && !new_window(before)) return false;
    // The clock starts after the trigger has returned, so time spent in the trigger does not
    // count. The limit is tested between turns of the event loop: a visit that has begun is
    // finished, however long it takes.
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < patience_ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    poll.stop();
    return done;
}

// For windows that need no trigger, because the caller already holds them. The window is hidden
// and not closed, so its close event is not run and the object can be shown or asked for actions
// by later openers. Nothing is polled here, so a dialog that came up on showing would not be
// closed.
void visit_shown(QWidget* window, const WindowVisit& visit) {
    window->show();
    settle();
    visit(window);
    window->hide();
}

// Tells whether an entry's window shows the data of the open firm. The two programs named are left
// out as a whole, and so are main windows, which must be named exactly "TForm1":
// "TForm14-tisk-ceniku" of Zudodo gives true, "TForm1" of the same program false. A waiting window
// is recognised by the beginning of its name, so new ones should keep it.
bool works_on_the_firm(const CataloguedWindow& entry) {
    return entry.program != QLatin1String("Morvel") && entry.program != QLatin1String("Raruzezu") &&
           entry.name != QLatin1String("TForm1") &&
           !entry.name.startsWith(QLatin1String("TFCekani"));  // waits before the firm is open
}

// The list is built on the first call and kept until the program ends, so the reference stays
// valid. Building it opens nothing; each entry only stores how to open its window. The name alone
// is no key, since "TForm1" occurs under several programs. Some openers leave data behind, such as
// January's pay list or the next year, so moving an entry can change what those after it show.
const std::vector<CataloguedWindow>& window_catalogue() {
    static const std::vector<CataloguedWindow> list{
        {QStringLiteral("Morvel"), QStringLiteral("TFHlavni"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // The demonstration has no update server; its answer is given so the status line shows.
             d.launcher().show();
             // The launcher is shown and its first events are handled before the answer is given,
             // so that the status set by apply_version() comes after whatever the launcher does on
             // appearing.
             settle();
             // The launcher is told its own build number, so the answer names no version other
             // than the one running.
             d.launcher().apply_version(launcher::kBuildNumber);
             visit_shown(&d.launcher(), visit);
         }},
        {QStringLiteral("Morvel"), QStringLiteral("TNastaveniProgramu"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // This launcher window hangs on an action, not on a button, and is opened by
             // triggering the action. A modal window is no obstacle, because the visit is made
             // from within its event loop.
             visit_opened([&] { d.launcher().action(QStringLiteral("acNastaveniProgramu"))->trigger(); }, visit);
         }},
        {QStringLiteral("Ledgrix"), QStringLiteral("TFCekani-cekani-na-zmenu-firmy"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // The waiting window is filled with an invented holder, so that it can be seen
             // without a second program really keeping the firm busy. The folder is put together
             // for the text alone.
             const QString firm = d.root() + QStringLiteral("/data/DEMO26");
             const store::ChangeHolder holder{QStringLiteral("Payrix"), QStringLiteral("mzdova"),
                                              QStringLiteral("UCTARNA-2"), 4242};
             WaitWindow window;
             // The same two times go into the text and into the window's progress, and have to be
             // changed together. present() only fills in the window here; visit_shown() shows it
             // without blocking.
             window.present(firm_change_waiting_text(firm, firm + QStringLiteral("/Mzdy"), holder, 75'000, 600'000),
                            75'000, 600'000);
             visit_shown(&window, visit);
         }},
        {QStringLiteral("Morvel"), QStringLiteral("TForm158-zalohovani"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // The backup window is run modally by the entry itself. The poll finds it inside
             // exec() and rejects it after the visit, so the backup is looked at but not started.
             visit_opened([&] { d.launcher().backup_window()->exec(); }, visit);
         }},

        {QStringLiteral("Ledgrix"), QStringLiteral("TForm1"),
         [](DemoInstall& d, const WindowVisit& visit) { visit_shown(&d.ledger(), visit); }},
        {QStringLiteral("Ledgrix"), QStringLiteral("QFileDialog-ulozit-sestavu"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // The preview's own question where to save a report, over the firm's folders.
             PrintPreviewWindow preview(QCoreApplication::applicationDirPath(), &d.ledger());
             // absolutePath() of a folder's path gives the folder above it: for a ledger folder
             // /data/DEMO26/X the dialog begins in /data/DEMO26.
             const QString firm = QFileInfo(d.ledger().session().ledgerFolder).absolutePath();
             // The preview object is only the owner of the question and is not shown, so the file
             // dialog is the one new window. It is cancelled after the visit and no file is
             // chosen.
             visit_opened([&] { preview.choose_output_file(firm + QStringLiteral("/rozvaha.pdf")); }, visit);
         }},
        ledger_action("TForm2-zakladni-parametry", "acZakladniParametry"),
        ledger_action("TForm15-informace-o-firme", "acUpravitFirmu"),
        ledger_action("TFAdresy", "acAdresarObchPartneru"),
        ledger_inner("TFAdresy-nova-adresa", "acAdresarObchPartneru", "btPridat"),
        ledger_action("TForm156-uctovy-rozvrh", "acUcetniRozvrh"),
        ledger_inner("TForm156-novy-ucet", "acUcetniRozvrh", "btPridat"),
        ledger_inner("TFUsrPrev-uctovy-rozvrh", "acUcetniRozvrh", "btNahled"),
        ledger_action("TForm5-povolene-vykony", "acPovoleneVykony"),
        ledger_action("TForm7-strediska", "acStrediska"),
        ledger_action("TForm8-predsazovane-texty", "acPredsazovaneTexty"),
        ledger_action("TForm110-souvztaznosti", "acSouvztaznosti"),
        ledger_opener<ledger::open_calculation_units>("TForm99-kalkulacni-jednotky"),
        ledger_action("rekapitulace-pred-uctovanim", "acMesicniUctovani"),
        ledger_opener<ledger::open_monthly_posting>("TForm12-mesicni-uctovani"),
        entry_of_kind("TForm12-prijata-faktura", 1),
        entry_of_kind("TForm12-vystavena-faktura", 2),
        ledger_action("TForm13-prohlizeni-deniku", "acProhlizeni"),
        ledger_inner("TForm41-hledani-polozky", "acProhlizeni", "btHledat"),
        ledger_inner("TForm42-filtr-polozek", "acProhlizeni", "btFiltr"),
        ledger_inner2("TForm43-vyber-polozek", "acProhlizeni", "btFiltr", "btFiltruj"),
        ledger_correction("TForm14-oprava-polozky"),
        ledger_action("TForm22-uplna-kontrola", "acUplnaKontrola"),
        ledger_inner("TForm170-kontrola-databaze", "acUplnaKontrola", "btKontrolaDatabaze"),
        ledger_action("TForm48-tisk-dokladu", "acTiskDokladu"),
        ledger_window<ledger::InvoicesToPayWindow>("TForm72-faktury-k-uhrade",
                                                   [](ledger::InvoicesToPayWindow& w, ledger::LedgerSession&) {
                                                       // An empty document and counter account are enough,
                                                       // because the window is left by cancelling. They are
                                                       // locals of the lambda and have to last until pay()
                                                       // returns.
                                                       ledger::EntryDocument doc;
                                                       ledger::CounterAccount counter;
                                                       w.pay(doc, counter);
                                                   }),
        ledger_window<ledger::CashVoucherWindow>("TForm123-pokladni-doklad",
                                                 [](ledger::CashVoucherWindow& w, ledger::LedgerSession&) {
                                                     w.setVoucher(sample_voucher());
                                                     w.exec();
                                                 }),
        ledger_window<ledger::CashVoucherListWindow>(
            "TForm125-pokladni-doklady", [](ledger::CashVoucherListWindow& w, ledger::LedgerSession&) { w.showList(); }),
        {QStringLiteral("Ledgrix"), QStringLiteral("TForm126-oprava-pokladniho-dokladu"),
         [](DemoInstall& d, const WindowVisit& visit) {
             visit_opened(
                 [&] {
                     // Built inside the trigger and gone when the trigger ends, so exec() has to
                     // block for the visit to find a living window. The same holds for the offset
                     // amount window further down, which relies on ask().
                     ledger::CashVoucherCorrectionWindow w(&d.ledger());
                     w.setVoucher({1, sample_voucher(), QStringLiteral("1 250,50 ")});
                     w.exec();
                 },
                 visit);
         }},
        ledger_window<ledger::BookPickWindow>("TForm120-kniha-prijatych-faktur",
                                              [](ledger::BookPickWindow& w, ledger::LedgerSession&) {
                                                  ledger::EntryDocument doc;
                                                  w.pick(1, doc);
                                              }),
        ledger_window<ledger::DeliveryNotesWindow>("TForm53-dodaci-listy",
                                                   [](ledger::DeliveryNotesWindow& w, ledger::LedgerSession&) {
                                                       ledger::PostingGrid grid;
                                                       w.choose(grid);
                                                   }),
        ledger_opener<ledger::open_new_journal_browse>("prohlizeni-deniku-nove"),
        ledger_action("TForm79-rocni-prevod", "acRocniPrevody"),
        ledger_action("TForm52-dohrani-polozek", "acDohraniSouboru"),
        ledger_opener<ledger::open_recapitulation>("rekapitulace"),
        ledger_opener<ledger::open_account_balances>("zustatky-uctu"),
        ledger_action("TForm26-obratova-predvaha", "acObratovaPredvaha"),
        ledger_action("TForm152-podnikove-vykazy", "acPodnikoveVykazy"),
        ledger_inner("TForm152-rozvaha-nahled", "acPodnikoveVykazy", "btRozvaha"),
        ledger_inner("TForm152-vykaz-zisku-a-ztrat-nahled", "acPodnikoveVykazy", "btVykaz"),
        ledger_inner("TForm154-definice-struktury-vykazu", "acPodnikoveVykazy", "btStruktura"),
        ledger_inner2("TForm154-definice-struktury-nahled", "acPodnikoveVykazy", "btStruktura", "btNahled"),
        ledger_action("TForm113-penezni-tok", "acCashFlow"),
        ledger_opener<ledger::open_contributory_balance>("TFRozvaha-rozvaha-prispevkove-organizace"),
        contributory_print("TFRozvaha-aktiva-nahled", ledger::open_contributory_balance, "btAktiva"),
        contributory_print("TFRozvaha-pasiva-nahled", ledger::open_contributory_balance, "btPasiva"),
        ledger_opener<ledger::open_contributory_income>("TFVykaz-vykaz-prispevkove-organizace"),
        contributory_print("TFVykaz-vykaz-nahled", ledger::open_contributory_income, "btTisk"),
        contributory_correction("TFVykazDet-oprava-udaju-vykazu"),
        ledger_print("TForm114-penezni-tok-nahled", "acCashFlow", {{"Edit1", "6"}}, "btNahled"),
        ledger_action("TForm57-vykazy-podle-parametru", "acRozvahaVykazZisku"),
        former_statements_editing("TForm58-oprava-parametru", "btOpravit"),
        former_statements_editing("TForm122-parametry-vykazu-nahled", "btTisk"),
        ledger_inner("TForm60-sestaveni-vykazu", "acRozvahaVykazZisku", "btSestavit2"),
        former_statements_result("TForm61-vykazy-podle-parametru-vysledek", nullptr),
        former_statements_result("TForm62-rucni-oprava", "btOpravit"),
        former_statements_result("TForm63-rozvaha-vysledovka-nahled", "btTisk"),
        ledger_inner("TForm59-uplna-kontrola-parametru", "acRozvahaVykazZisku", "btKontrola2"),
        ledger_output("TFSkupiny-hlavni-kniha", 2),
        ledger_output("TFSkupiny-pokladni-kniha", 4),
        ledger_output("TFSkupiny-saldokonto-podle-dic", 5),
        ledger_action("TForm32-saldokonto", "acVstupDoSaldokonta"),
        ledger_inner("TForm33-saldokonto-prehled", "acVstupDoSaldokonta", "Button3"),
        ledger_inner("TForm81-odsouhlaseni-pohledavek", "acVstupDoSaldokonta", "Button9"),
        ledger_inner("TForm92-upominky", "acVstupDoSaldokonta", "Button10"),
        ledger_inner("TForm73-dorovnani-saldokonta", "acVstupDoSaldokonta", "BitBtn1"),
        ledger_action("TForm86-zapocty", "acZapocty"),
        {QStringLiteral("Ledgrix"), QStringLiteral("TForm87-zmena-castky-zapoctu"),
         [](DemoInstall& d, const WindowVisit& visit) {
             visit_opened(
                 [&] {
                     // The firm's label is passed at construction and the two amounts with ask().
                     // They are samples of opposite sign, and the answer is not used.
                     ledger::OffsetAmountWindow w(d.ledger().session().firmLabel, &d.ledger());
                     w.ask(500, -300);
                 },
                 visit);
         }},
        ledger_window<ledger::OffsetLetterWindow>(
            "TForm88-text-dopisu-pro-zapocet",
            [](ledger::OffsetLetterWindow& w, ledger::LedgerSession&) { w.open({}, {}, {}); }),
        saldo_month_inner("TForm116-rekapitulace-podle-splatnosti", "Button14", "Button3"),
        ledger_action("TForm127-pohledavky-a-zavazky", "acPohledavkyZavazky"),
        ledger_action("TForm38-kalkulace", "acVstupDoKalkulaci"),
        ledger_inner("TForm64-kalkulacni-vzorce", "acVstupDoKalkulaci", "Button5"),
        ledger_inner2("TForm65-polozka-vzorce", "acVstupDoKalkulaci", "Button5", "Button1"),
        ledger_action("TForm49-rozpusteni-rezii", "acRozpusteniRezii"),
        ledger_inner("TForm50-rozpoustime-rezie", "acRozpusteniRezii", "Button2"),
        ledger_action("TForm56-nedokoncena-vyroba", "acNedokoncenaVyroba"),
        ledger_action("TForm55-naklady-minuleho-roku", "acNakladyMinulehoRoku"),
        ledger_action("TForm76-cizi-mena", "acCiziMena"),
        ledger_inner("TForm77-polozky-v-cizi-mene", "acCiziMena", "Button4"),
        ledger_output("TFSkupiny-ucetni-denik", 0),
        ledger_output("TFSkupiny-obratova-predvaha-export", 1),
        ledger_output("TFSkupiny-pohyby-na-uctu", 3),
        template_trial_balance_print("TFUsrPrev-obratova-predvaha-sablona"),
        ledger_output("TFSkupiny-gordic-56gg", 6),
        ledger_action("TForm69-univerzalni-vystup", "acUniverzalniVystup"),
        ledger_action("TForm103-pohyby-na-uctu", "acPohybyNaUctu"),
        ledger_output_print("TFUsrPrev-hlavni-kniha-uzka", 2, {{"edHkOd", "1"}, {"edHkDo", "3"}}, "btHkUzka"),
        ledger_output_print("TFUsrPrev-hlavni-kniha-siroka", 2, {{"edHkOd", "1"}, {"edHkDo", "3"}}, "btHkSiroka"),
        ledger_print("TFUsrPrev-obratova-predvaha", "acObratovaPredvaha", {{"edOpOd", "1"}, {"edOpDo", "3"}}, "btOpPodUzka"),
        ledger_print("TFUsrPrev-obratova-predvaha-strediskova-siroka", "acObratovaPredvaha",
                     {{"edOpOd", "1"}, {"edOpDo", "3"}}, "btOpStrSiroka"),
        ledger_print("TFUsrPrev-kniha-pohledavek", "acPohledavkyZavazky",
                     {{"scMesicZuctovaniOd", "1"}, {"scMesicZuctovaniDo", "12"}}, "btKnihaPohledavek"),
        ledger_print("TFUsrPrev-kniha-zavazku", "acPohledavkyZavazky",
                     {{"scMesicZuctovaniOd", "1"}, {"scMesicZuctovaniDo", "12"}}, "btKnihaZavazku"),
        ledger_output_print("TFUsrPrev-pokladni-kniha", 4, {{"edOd", "1"}, {"edDo", "3"}}, "Button7"),
        ledger_inner_print("TFUsrPrev-odsouhlaseni-pohledavek", "acVstupDoSaldokonta", "Button9", {{"edMisto", "Kostelec"}},
                           "btNahled"),
        ledger_inner_print("TFUsrPrev-upominky", "acVstupDoSaldokonta", "Button10", {{"edMisto", "Kostelec"}}, "btNahled"),
        ledger_print("TFUsrPrev-kalkulace-podle-uctu", "acVstupDoKalkulaci", {}, "Button2"),
        ledger_print("TFUsrPrev-saldokonto-aktualni-stav", "acVstupDoSaldokonta", {}, "Button2"),
        print_of("Ledgrix", "TFUsrPrev-saldokonto-sestava-u", [](DemoInstall& d) { run_ledger(d, "acVstupDoSaldokonta"); },
                 choose_march, {}, "Button4"),
        saldo_month_inner("TFUsrPrev-rekapitulace-podle-splatnosti", "Button14", "Button3", "Button4"),
        ledger_print("TFUsrPrev-kalkulace-polozkovy-rozpis", "acVstupDoKalkulaci", {}, "Button1"),
        ledger_inner_print("TFUsrPrev-polozky-v-cizi-mene", "acCiziMena", "Button4", {}, "Button1"),
        year_end_protocol("TFUsrPrev-protokol-rocniho-prevodu"),
        ledger_action("TForm36-zpracovani-dph", "acDPH"),
        ledger_inner("TForm176-dph-soucty-pro-radky", "acDPH", "btPridat"),
        ledger_print("TForm137-priznani-k-dph", "acDPH", vat_quarter, "btPriznani"),
        vat_return_print("TFUsrPrev-priznani-k-dph"),
        ledger_print("TFUsrPrev-soupis-diferenci-dph", "acDPH", vat_quarter, "BitBtn1"),
        ledger_print("TFUsrPrev-podklady-dph", "acDPH", vat_quarter, "btPodkladyDPH"),
        ledger_print("TFUsrPrev-podklady-dph-stare", "acDPH", vat_quarter, "btPodklady"),
        vat_filing("TForm149-kontrolni-hlaseni", "acKontrolniHlaseni"),
        vat_filing("TFUsrPrev-kontrolni-hlaseni", "acKontrolniHlaseni", "btNahled"),
        vat_filing("TForm97-souhrnne-hlaseni", "acSouhrnneHlaseni"),
        vat_filing("TFUsrPrev-souhrnne-hlaseni", "acSouhrnneHlaseni", "btNahled"),

        {QStringLiteral("Zudodo"), QStringLiteral("TForm1"),
         [](DemoInstall& d, const WindowVisit& visit) { visit_shown(&d.stock(), visit); }},
        stock_action("TForm5-nastaveni-parametru", "acNastaveni"),
        stock_action("TForm43-materialove-skupiny", "acMaterialoveSkupiny"),
        stock_inner("TForm3-materialova-skupina", "acMaterialoveSkupiny", "btUpravit"),
        stock_action("TForm2-druhy-pohybu", "acDruhyPohybu"),
        stock_inner("TForm4-druh-pohybu", "acDruhyPohybu", "btUpravit"),
        stock_action("TForm6-mesicni-pohyby", "acCenikPohyby"),
        stock_inner("TForm7-cenikova-polozka", "acCenikPohyby", "btUpravit"),
        stock_inner("TForm8-prijem-vydej", "acCenikPohyby", "btPorizeni"),
        stock_inner2("TForm38-povolene-vykony", "acCenikPohyby", "btPorizeni", "btVykony"),
        stock_action("TForm10-prohlizeni-pohybu", "acProhlizeniPohybu"),
        stock_inner("TForm33-pohyb", "acProhlizeniPohybu", "btUpravit"),
        stock_inner("TForm34-presun", "acCenikPohyby", "btPresun"),
        stock_action("TForm11-ucetni-predpis", "acUcetniPredpis"),
        stock_action("TForm12-zuctovani-zasob", "acZuctovaniZasob"),
        print_of("Zudodo", "TFUsrPrev-ucetni-doklad-zasob", [](DemoInstall& d) { run_stock(d, "acZuctovaniZasob"); }, {},
                 {{"Edit1", "1"}, {"Edit2", "900"}}, "Button2"),
        stock_action("TForm142-kontrola-stavu-zasob", "acKontrolaStavuZasob"),
        stock_inner_after("TForm143-stav", "acKontrolaStavuZasob", "scVsechny", "Button3"),
        stock_inner_after("TForm144-pohyb", "acKontrolaStavuZasob", "scVsechny", "Button6"),
        stock_action("TForm25-rocni-prevod", "acRocniPrevod"),
        stock_action("TForm37-dohrani-souboru", "acDohraniSouboru"),
        stock_action("TForm14-tisk-ceniku", "acTiskCeniku"),
        stock_action("TForm18-tisk-pohybu", "acTiskPohybu"),
        stock_action("TForm28-inventurni-soupis", "acInventurniSoupis"),
        stock_action("TForm9-cenik-a-skladove-karty", "acProhlizeniCeniku"),
        stock_inner("TForm26-skladova-karta", "acProhlizeniCeniku", "Button4"),
        stock_action("TForm164-tisk-skladovych-dokladu", "acTiskDokladu"),
        stock_inner("TForm165-oprava-adresy-dokladu", "acTiskDokladu", "lbAdr1"),
        stock_print("TFUsrPrev-za-cenik-polozkovy", "acTiskCeniku", {{"Edit24", "2"}, {"Edit25", "1"}}, "Button2"),
        stock_print("TFUsrPrev-za-cenik-sumarni", "acTiskCeniku", {{"Edit24", "2"}, {"Edit25", "1"}}, "Button3"),
        stock_print("TFUsrPrev-za-cenik-ucetni", "acTiskCeniku", {}, "Button8"),
        stock_print("TFUsrPrev-za-cenik-ke-dni", "acTiskCeniku", {{"scKeDni", "10.1.2026"}}, "Button6"),
        stock_print("TFUsrPrev-za-pohyby-polozkove", "acTiskPohybu", {{"Edit24", "3"}}, "Button2"),
        stock_print("TFUsrPrev-za-pohyby-sumarni", "acTiskPohybu", {{"Edit24", "5"}}, "Button3"),
        stock_print("TFUsrPrev-za-pohyby-ucetni", "acTiskPohybu", {}, "Button6"),
        stock_print("TFUsrPrev-za-hromadna-vydejka", "acTiskPohybu", {{"Edit26", "14"}}, "Button7"),
        stock_print("TFUsrPrev-za-inventurni-soupis", "acInventurniSoupis", {{"Edit12", "V Kostelci dne 31.1.2026"}}, "Button2"),
        stock_print("TFUsrPrev-za-vydejka", "acTiskDokladu", {}, "acVydejka"),
        stock_print("TFUsrPrev-za-soupis-dokladu", "acTiskDokladu", {}, "acSoupis"),
        {QStringLiteral("Zodoziv"), QStringLiteral("TForm1"),
         [](DemoInstall& d, const WindowVisit& visit) { visit_shown(&d.livestock(), visit); }},
        livestock_action("TForm2-druhy-pohybu", "acPovoleneDruhyPohybu"),
        livestock_inner("TForm3-povoleny-druh-pohybu", "acPovoleneDruhyPohybu", "btPridat"),
        livestock_action("TForm4-kategorie", "acKategorie"),
        livestock_inner("TForm5-kategorie", "acKategorie", "btPridat"),
        task_inner2(QStringLiteral("Zodoziv"), run_livestock, "TForm36-povolene-vykony-a-ucty", "acKategorie", "btPridat",
                    "btVykonyUcty"),
        livestock_action("TForm6-staje", "acStaje"),
        livestock_inner("TForm7-staj", "acStaje", "btPridat"),
        livestock_action("TForm44-dodavatele-a-odberatele", "acDodavateleOdberatele"),
        livestock_inner("TForm64-dodavatel-odberatel", "acDodavateleOdberatele", "btPridat"),
        livestock_action("TForm33-nastaveni", "acNastaveni"),
        livestock_opening("TForm8-pocatecni-stavy-hromadne", "acEvidenceHromadna"),
        livestock_opening("TForm9-pocatecni-stavy-polozkove", "acEvidencePolozkova"),
        livestock_action("TForm13-zadavani-pohybu", "acZadavaniPohybuMesice"),
        livestock_movement_entry("TForm14-zadavani-pohybu-mesice"),
        livestock_entry_panel("TForm14-p21-narozeni-telat", "101", "stáj 02", "01"),
        livestock_entry_panel("TForm14-p23-prirustek-telat", "101", "stáj 02", "20"),
        livestock_entry_panel("TForm14-p28-prevod-telat", "101", "stáj 02", "99"),
        livestock_entry_panel("TForm14-p22-prodej-krav", "103", "stáj 01", "51"),
        livestock_stock_view("TForm15-stavy-podle-skupin", "btStavySkupiny"),
        livestock_stock_view("TForm16-stavy-podle-kategorii-a-staji", "btStavyKatStaje"),
        livestock_action("TForm28-ucetni-predpis-zvirata", "acAktualizaceUcetnihoPredpisu"),
        livestock_inner("TForm29-ucetni-predpis-zvirata", "acAktualizaceUcetnihoPredpisu", "btPridat"),
        livestock_inner("TForm41-kontrola-uplnosti-predpisu", "acAktualizaceUcetnihoPredpisu", "btTest"),
        print_of("Zodoziv", "TFUsrPrev-zv-ucetni-predpis", [](DemoInstall& d) { run_livestock(d, "acAktualizaceUcetnihoPredpisu"); },
                 {}, {}, "btTisk"),
        livestock_action("TForm30-zuctovani-zvirat", "acZuctovaniMesicnichPohybu"),
        livestock_action("TForm57-seznam-dokladu", "acPohybySeznamy"),
        livestock_action("TForm43-ue-skotu", "acUESkot"),
        print_of("Zodoziv", "TForm46-soubor-ue-skotu", run_cattle_register_prepared, {}, {}, "Button4"),
        print_of("Zodoziv", "TFUsrPrev-zv-hlaseni-ue-skotu", run_cattle_register_prepared, {}, {}, "Button5"),
        livestock_action("TForm50-ue-prasat", "acUEPrasata"),
        livestock_action("TForm61-stajovy-registr-skotu", "acStajovyRegistrSkotu"),
        print_of("Zodoziv", "TFUsrPrev-zv-stajovy-registr-skotu", [](DemoInstall& d) { run_livestock(d, "acStajovyRegistrSkotu"); },
                 {}, {}, "BitBtn1"),
        livestock_action("TForm72-stajovy-registr-prasat", "acStajovyRegistrPrasat"),
        print_of("Zodoziv", "TFUsrPrev-zv-stajovy-registr-prasat", [](DemoInstall& d) { run_livestock(d, "acStajovyRegistrPrasat"); },
                 {}, {{"scDatumOd", "1.1.2026"}, {"scDatumDo", "31.1.2026"}}, "BitBtn1"),
        livestock_action("TForm48-rocni-prevod-zvirat", "acRocniPrevod"),
        livestock_action("TForm74-zmena-danovych-odpisu", "acZmenaDanovychOdpisu"),
        livestock_action("TForm75-zmena-ucetnich-odpisu", "acZmenaUcetnichOdpisu"),
        livestock_action("TForm55-plan-odpisu-zvirat", "acPlanOdpisu"),
        print_of("Zodoziv", "TForm56-plan-odpisu-zvirat", [](DemoInstall& d) { run_livestock(d, "acPlanOdpisu"); }, {}, {},
                 "Button3"),
        livestock_action("TForm51-rocni-danove-odpisy-zvirat", "acRocniDanoveOdpisy"),
        print_of("Zodoziv", "TForm52-soupis-danovych-odpisu-zvirat",
                 [](DemoInstall& d) { run_livestock(d, "acRocniDanoveOdpisy"); }, {}, {}, "Button3"),
        livestock_action("TForm17-prohlizeni-karet-a-pohybu", "acPohybyProhlizeni"),
        livestock_inner("TForm18-prohlizeni-pohybu", "acPohybyProhlizeni", "Button3"),
        task_inner2(QStringLiteral("Zodoziv"), run_livestock, "TForm49-oprava-vety", "acPohybyProhlizeni", "Button3",
                    "btOpravit"),
        livestock_inner("TForm19-prohlizeni-inventarnich-karet", "acPohybyProhlizeni", "Button4"),
        task_inner2(QStringLiteral("Zodoziv"), run_livestock, "TForm60-ucetni-udaje-na-karte", "acPohybyProhlizeni",
                    "Button4", "Button3"),
        task_inner2(QStringLiteral("Zodoziv"), run_livestock, "TForm54-danove-udaje", "acPohybyProhlizeni", "Button4",
                    "Button2"),
        livestock_action("TForm70-rucni-doplneni-hodnot", "acDoplneniHodnot"),
        livestock_inner("TForm71-doplneni-hodnot-zvirete", "acDoplneniHodnot", "btOpravit"),
        print_of("Zodoziv", "TFUsrPrev-zv-seznam-dokladu", [](DemoInstall& d) { run_livestock(d, "acPohybySeznamy"); }, {},
                 {{"Edit1", "1"}}, "btTisk"),
        print_of("Zodoziv", "TForm59-uplny-seznam-dokladu", [](DemoInstall& d) { run_livestock(d, "acPohybySeznamy"); }, {},
                 {{"Edit1", "1"}}, "btVsechny"),
        livestock_action("TForm20-denik-zvirat", "acSestavyDenikZvirat"),
        print_of("Zodoziv", "TFUsrPrev-zv-denik-zvirat", [](DemoInstall& d) { run_livestock(d, "acSestavyDenikZvirat"); },
                 {}, {{"Edit1", "1"}}, "Button4"),
        print_of("Zodoziv", "TFUsrPrev-zv-stavy-zvirat", [](DemoInstall& d) { run_livestock(d, "acSestavyDenikZvirat"); },
                 {}, {{"Edit1", "1"}}, "Button5"),
        livestock_action("TForm23-statistika-pohybu", "acSestavyStatistikaPohybu"),
        print_of("Zodoziv", "TFUsrPrev-zv-statistika-pohybu", [](DemoInstall& d) { run_livestock(d, "acSestavyStatistikaPohybu"); },
                 {}, {{"Edit1", "1"}}, "btNahled"),
        livestock_action("TForm25-polozkove-seznamy", "acSestavyPolozkoveSeznamy"),
        print_of("Zodoziv", "TFUsrPrev-zv-polozkovy-seznam", [](DemoInstall& d) { run_livestock(d, "acSestavyPolozkoveSeznamy"); },
                 {}, {{"Edit1", "1"}}, "Button2"),
        print_of("Zodoziv", "TFUsrPrev-zv-inventarni-seznam", [](DemoInstall& d) { run_livestock(d, "acSestavyPolozkoveSeznamy"); },
                 {}, {{"Edit1", "1"}}, "Button7"),
        print_of("Zodoziv", "TFUsrPrev-zv-danove-udaje", [](DemoInstall& d) { run_livestock(d, "acSestavyPolozkoveSeznamy"); },
                 {}, {{"Edit1", "1"}}, "Button6"),
        print_of("Zodoziv", "TFUsrPrev-zv-rekapitulace-dhm", [](DemoInstall& d) { run_livestock(d, "acSestavyPolozkoveSeznamy"); },
                 {}, {{"Edit1", "1"}}, "Button5"),
        print_of("Zodoziv", "TFUsrPrev-zv-vyrazena-zvirata", [](DemoInstall& d) { run_livestock(d, "acSestavyPolozkoveSeznamy"); },
                 {}, {}, "Button4"),
        livestock_action("TForm37-krmne-dny", "acSestavyKrmneDny"),
        print_of("Zodoziv", "TFUsrPrev-zv-krmne-dny", [](DemoInstall& d) { run_livestock(d, "acSestavyKrmneDny"); }, {},
                 {{"Edit1", "1"}}, "Button3"),
        print_of("Zodoziv", "TFUsrPrev-zv-krmne-dny-rocni", [](DemoInstall& d) { run_livestock(d, "acSestavyKrmneDny"); },
                 {}, {{"Edit1", "2"}}, "Button4"),
        print_of("Zodoziv", "TFUsrPrev-zv-denni-stavy", [](DemoInstall& d) { run_livestock(d, "acSestavyKrmneDny"); }, {},
                 {{"Edit1", "1"}}, "Button5"),
        print_of("Zodoziv", "TFUsrPrev-zv-podklady-zuctovani", [](DemoInstall& d) { run_livestock(d, "acZuctovaniMesicnichPohybu"); },
                 {}, {{"Edit1", "1"}, {"Edit2", "9001"}}, "btProved"),
        print_of("Zodoziv", "TFUsrPrev-zv-druhy-pohybu", [](DemoInstall& d) { run_livestock(d, "acPovoleneDruhyPohybu"); },
                 {}, {}, "btTisk"),
        print_of("Zodoziv", "TFUsrPrev-zv-kategorie", [](DemoInstall& d) { run_livestock(d, "acKategorie"); }, {}, {},
                 "btTisk"),
        print_of("Zodoziv", "TFUsrPrev-zv-staje", [](DemoInstall& d) { run_livestock(d, "acStaje"); }, {}, {}, "btTisk"),
        print_of("Zodoziv", "TFUsrPrev-zv-odberatele-dodavatele",
                 [](DemoInstall& d) { run_livestock(d, "acDodavateleOdberatele"); }, {}, {}, "btTisk"),

        {QStringLiteral("Daz"), QStringLiteral("TForm1"),
         [](DemoInstall& d, const WindowVisit& visit) { visit_shown(&d.assets(), visit); }},
        asset_window("TForm2-evidence-majetku", "acDmAktualizace"),
        asset_window("TForm3-karta-majetku", "acDmAktualizace", "btOpravit"),
        asset_window("TForm35-rozdeleni-majetku", "acDmAktualizace", "BitBtn1"),
        asset_window("TForm32-hledani-v-letech", "acDmAktualizace", "Button11"),
        asset_inner_print("TFUsrPrev-karta-mesicni-hodnoty", "acDmAktualizace", "Button11", "Button2"),
        asset_inner_print("TFUsrPrev-karta-rocni-hodnoty", "acDmAktualizace", "Button11", "Button3"),
        asset_window("TForm4-zuctovani-majetku", "acDmZuctovani"),
        asset_window("TForm5-ucetni-predpis", "acDmZuctovani", "btOpravit"),
        asset_print("TFUsrPrev-ucetni-predpis-daz", "acDmZuctovani", "btTisk"),
        print_of("Daz", "TFUsrPrev-zuctovani-daz", [](DemoInstall& d) { d.assets().runAction(QStringLiteral("acDmZuctovani")); },
                 {}, {{"Edit1", "1"}, {"Edit2", "101"}}, "acUctuj"),
        asset_window("TForm14-drobny-majetek", "acDdmAktualizace"),
        asset_window("TForm15-polozka-ddm", "acDdmAktualizace", "btOpravit"),
        asset_window("TForm26-vyrazeni-ddm", "acDdmAktualizace", "btVyradit"),
        asset_window("TForm27-vyrazene-polozky", "acDdmAktualizace", "btProhlizetVyrazene"),
        asset_print("TFUsrPrev-soupis-vyrazeneho-ddm", "acDdmAktualizace", "btTisknoutVyrazene"),
        asset_window("TForm19-vybery", "acDdmVybery"),
        asset_window("TForm16-tiskove-vystupy-ddm", "acDdmTisk"),
        asset_print("TFUsrPrev-polozkovy-soupis-ddm", "acDdmTisk", "btPolozkove"),
        asset_print("TFUsrPrev-soupis-ddm-sumarni", "acDdmTisk", "btSumarne"),
        asset_window("TForm37-mistnosti", "acDdmMistnosti"),
        asset_window("TForm38-mistnost", "acDdmMistnosti", "btOpravit"),
        asset_window("TForm13-osoby-a-skupiny", "acDdmOsobySkupiny"),
        asset_window("TForm22-inventurni-soupis", "acInventurniSoupis"),
        asset_print("TFUsrPrev-inventurni-soupis", "acInventurniSoupis", "btTisk"),
        asset_window("TForm12-rocni-prevod", "acRocniPrevody"),
        asset_window("TForm7-tiskove-vystupy", "acDmTisk"),
        asset_print("TFUsrPrev-dm-polozkovy-siroky", "acDmTisk", "Button2"),
        asset_print("TFUsrPrev-dm-polozkovy-uzky", "acDmTisk", "Button6"),
        asset_print("TFUsrPrev-dm-sumarni", "acDmTisk", "Button3"),
        asset_print("TFUsrPrev-dm-inventarni-karty", "acDmTisk", "BitBtn1"),
        asset_print("TFUsrPrev-dm-danove-soupisy", "acDmTisk", "Button7"),
        asset_print("TFUsrPrev-dm-odpisovy-plan", "acDmTisk", "Button8"),
        asset_print("TFUsrPrev-dm-soupis-zarazenych", "acDmTisk", "Button9"),
        asset_print("TFUsrPrev-dm-soupis-vyrazenych", "acDmTisk", "Button10"),

        {QStringLiteral("Payrix"), QStringLiteral("TForm1"),
         [](DemoInstall& d, const WindowVisit& visit) { visit_shown(&d.payroll(), visit); }},
        payroll_action("TForm14-nastaveni-mezd", "acNastaveniParametru"),
        payroll_action("TFStavProjektu-uzaverky", "acUzaverky"),
        {QStringLiteral("Payrix"), QStringLiteral("TForm2-struktura-vyplatni-listiny"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // A new firm's first layout; the visit cancels it, so nothing is written.
             payroll::PayListStructureWindow window(&d.payroll());
             window.setWindowFlag(Qt::Window, true);
             // A copy of the session's settings. Whatever setUp() does to the record stays in this
             // local and does not reach the running session.
             payroll::PayrollSettingsRecord record = d.payroll().session().settings;
             visit_opened([&] { window.setUp(d.payroll().session().payroll_folder, record); }, visit);
         }},
        payroll_action("TForm3-parametry-vyplatni-listiny", "acNastaveniVL"),
        payroll_inner("TForm4-parametry-modulu", "acNastaveniVL", "btUpravit"),
        payroll_inner("TForm5-pridat-sloupec", "acNastaveniVL", "btPridat"),
        payroll_inner("TForm5-smazat-sloupec", "acNastaveniVL", "btSmazat"),
        payroll_action("TForm11-fixni-polozky", "acFixniPolozky"),
        payroll_inner("TForm12-fixni-polozka", "acFixniPolozky", "btUpravit"),
        payroll_inner("TForm114-prehled-pracovniku", "acFixniPolozky", "btUpravit", "btSeznam"),
        payroll_inner("TForm75-oprava-korun", "acFixniPolozky", "btHromadnaOprava"),
        payroll_action("TForm26-pojistovny-a-fondy", "acPojistovnyFondy"),
        payroll_inner("Tfmz003-pojistovna-nebo-fond", "acPojistovnyFondy", "btUpravit"),
        payroll_action("TForm15-stroje", "acStroje"),
        payroll_inner("TForm16-stroj", "acStroje", "btUpravit"),
        payroll_action("TForm74-externi-vstupy", "acExterniVstup"),
        payroll_inner("TForm132-externi-vstup", "acExterniVstup", "btUpravit"),
        payroll_action("TForm35-ucetni-predpisy", "acNastaveniUcetnihoPredpisu"),
        payroll_inner("TForm37-ucetni-predpis", "acNastaveniUcetnihoPredpisu", "btUpravit"),
        payroll_inner("TFUsrPrev-ucetni-predpis-mzdy", "acNastaveniUcetnihoPredpisu", "btNahled"),
        payroll_action("TForm6-pracovnici", "acPracovnici"),
        payroll_inner("TForm7-pracovnik", "acPracovnici", "btUpravit"),
        payroll_inner("TForm9-dite", "acPracovnici", "btUpravitDite"),
        payroll_inner("TForm193-predpis-ispv-pracovnika", "acPracovnici", "btPredpisPracovnika"),
        payroll_inner("TForm193-predpis-ispv-pro-vsechny", "acPracovnici", "btPredpisVsichni"),
        payroll_inner("TForm194-predpis-ispv-ekonomicky-subjekt", "acPracovnici", "btPredpisMI"),
        payroll_inner("TForm195-ciselniky-ispv", "acPracovnici", "btPredpisVsichni", "btCiselnik11"),
        {QStringLiteral("Payrix"), QStringLiteral("TForm191-prepocet-dovolene"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // The list offers it only in the calendar year being processed; opened directly.
             payroll::HolidayRecomputationWindow window(&d.payroll());
             window.setWindowFlag(Qt::Window, true);
             // The session is passed at opening, so the window works on the firm and year that the
             // payroll program has open. The local window ends with this lambda, after the visit
             // has closed it.
             visit_opened([&] { window.open(d.payroll().session()); }, visit);
         }},
        payroll_action("TFRocniPrevod-rocni-prevod", "acRocniPrevod"),
        payroll_action("TForm162-evidence-dochazky", "acEvidenceDochazky"),
        payroll_inner("TForm163-zadani-dochazky", "acEvidenceDochazky", "btUpravit"),
        payroll_action("TFMZ_118-rocni-zuctovani", "acRocniZuctovaniDane"),
        payroll_action("TForm55-prumery-na-nahrady", "acPrumeryNaNahrady"),
        payroll_action("TForm109-prumery-na-nemoc", "acPrumeryNaNemoc"),
        payroll_document("TFSkupiny-potvrzeni-o-prijmech", 0),
        payroll_document("TFSkupiny-potvrzeni-srazkova-dan", 1),
        payroll_document("TFSkupiny-prohlaseni-poplatnika", 2),
        payroll_document("TFSkupiny-zadost-o-rocni-zuctovani", 3),
        payroll_document("TFSkupiny-prehled-nahrad-za-nemoc", 4),
        payroll_document("TFSkupiny-cerpani-dovolene", 5),
        payroll_document("TFSkupiny-jmenny-seznam-pracovniku", 6),
        payroll_document("TFSkupiny-podpisova-listina", 7),
        payroll_document("TFSkupiny-karta-pracovnika", 8),
        payroll_document("TFSkupiny-dohoda-o-provedeni-prace", 9),
        payroll_document("TFSkupiny-potvrzeni-o-zamestnani", 10),
        payroll_document("TFSkupiny-export-pracovniku", 11),
        payroll_document("TFSkupiny-sumar-mzdovych-listu", 12),
        payroll_submission("TFSkupiny-epodani-onz", 0),
        payroll_submission("TFSkupiny-epodani-eldp", 1),
        payroll_submission("TFSkupiny-epodani-nempri20", 2),
        payroll_submission("TFSkupiny-epodani-nempri25", 3),
        payroll_submission("TFSkupiny-epodani-hzupn", 4),
        payroll_submission("TFSkupiny-epodani-vpdpp", 5),
        payroll_submission("TFSkupiny-epodani-ozuspoj", 6),
        payroll_action("TFRpd-pracovni-kalendar", "acPracovniKalendar"),
        payroll_inner("TFRpdDet-kalendar-dny", "acPracovniKalendar", "btUpravit"),
        payroll_action("TForm17-hrube-mzdy", "acHrubeMzdyNahrady"),
        payroll_inner("TForm50-blokovane-hodnoty", "acHrubeMzdyNahrady", "btBlokovane"),
        payroll_inner("TForm51-blokovana-hodnota", "acHrubeMzdyNahrady", "btBlokovane", "btPridat"),
        payroll_inner("TFNahrady-prehled-nahrad", "acHrubeMzdyNahrady", "btNahrady"),
        payroll_inner("TForm18-prohlizeni-hrubych-mezd", "acHrubeMzdyNahrady", "btProhlizeni"),
        payroll_inner("TForm19-oprava-hrubych-mezd", "acHrubeMzdyNahrady", "btProhlizeni", "btUpravit"),
        payroll_inner("TForm110-oprava-castky", "acHrubeMzdyNahrady", "btProhlizeni", "btHromadnaOprava"),
        payroll_inner("TForm20-sumarizace-hrubych-mezd", "acHrubeMzdyNahrady", "btSumarizace"),
        payroll_inner("TForm43-povolene-vykony", "acHrubeMzdyNahrady", "btVykony"),
        {QStringLiteral("Payrix"), QStringLiteral("TForm90-oprava-socialnich-davek"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // Reached only from the correction of an older benefit row, which the demo has none of.
             payroll::BenefitDaysDialog window(&d.payroll());
             // Needed so that the window stands on its own before the payroll main window, its
             // parent, and is found by the poll.
             window.setWindowFlag(Qt::Window, true);
             visit_opened([&] { window.exec(); }, visit);
         }},
        {QStringLiteral("Payrix"), QStringLiteral("TForm21-vypocet-vyplat"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // Ready to run; the visit closes it before anything is computed.
             payroll::NetPayWindow window(&d.payroll());
             window.setWindowFlag(Qt::Window, true);
             // The session must be given before open(), which shows the window ready to run. It is
             // outside the trigger because it opens nothing itself.
             window.prepare(d.payroll().session());
             visit_opened([&] { window.open(); }, visit);
         }},
        // Both with January's pay list, its cards' notes in it.
        {QStringLiteral("Payrix"), QStringLiteral("TForm133-prohlizeni-mezd"),
         [](DemoInstall& d, const WindowVisit& visit) {
             compute_demo_january(d);
             visit_opened([&] { d.payroll().runAction(QStringLiteral("acProhlizetZakladniSoubory")); }, visit);
         }},
        print_of("Payrix", "TFUsrPrev-prohlizeni-vyplatnich-listin",
                 [](DemoInstall& d) {
                     // Computing inside the trigger is harmless: the snapshot is already taken,
                     // and no window is expected until the action in the next line.
                     compute_demo_january(d);
                     d.payroll().runAction(QStringLiteral("acProhlizetZakladniSoubory"));
                 },
                 [](QWidget* browser) {
                     // Turns to the second page, counted from 0, in the preparation step, so that
                     // "btTisk" prints the pay lists that page shows.
                     if (auto* pages = browser->findChild<QTabWidget*>(QStringLiteral("PageControl1"))) pages->setCurrentIndex(1);
                 },
                 {}, "btTisk"),
        {QStringLiteral("Payrix"), QStringLiteral("TForm66-zaporne-vyplaty"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // January's pay list, as the monthly outputs browse it, so the grid shows its titles.
             compute_demo_january(d);
             payroll::PayListViewer window(&d.payroll());
             window.setWindowFlag(Qt::Window, true);
             // Declared after the window but still alive while it is visited, as both locals last
             // until the lambda ends. The name does not get in the way of
             // payroll::pay_list_name(), because a name before :: is looked up among namespaces
             // and types only. The table is loaded before the window is opened.
             store::Database payroll(d.payroll().session().payroll_folder);
             window.showTable(payroll, payroll::pay_list_name(1), d.payroll().session().firm_label);
             visit_opened([&] { window.open(); }, visit);
         }},
        payroll_action("TForm22-zakladni-mesicni-chody", "acZakladniMesicniChody"),
        payroll_action("TForm31-polozkova-statistika", "acPolozkovaStatistika"),
        payroll_action("TForm52-sumarni-statistika", "acSumarniStatistika"),
        {QStringLiteral("Payrix"), QStringLiteral("TFUsrPrev-mzdovy-sumar"), [](DemoInstall& d, const WindowVisit& visit) {
             compute_demo_january(d);
             visit_opened([&] { d.payroll().runAction(QStringLiteral("acSumarniStatistika")); }, [&](QWidget* w) {
                 // The month is ticked through QAbstractButton, which has setChecked() for check
                 // boxes and radio buttons alike, so the kind of button does not matter. January
                 // is the one month with a pay list, and it must be ticked before "Button9" is
                 // pressed.
                 if (auto* january = w->findChild<QAbstractButton*>(QStringLiteral("CheckBox1"))) january->setChecked(true);
                 visit_opened([&] { click(w, "Button9"); }, visit);
             });
         }},
        {QStringLiteral("Payrix"), QStringLiteral("TFUsrPrev-statistika-mezd"), [](DemoInstall& d, const WindowVisit& visit) {
             compute_demo_january(d);
             visit_opened([&] { d.payroll().runAction(QStringLiteral("acSumarniStatistika")); }, [&](QWidget* w) {
                 if (auto* january = w->findChild<QAbstractButton*>(QStringLiteral("CheckBox1"))) january->setChecked(true);
                 // Activating a line by signal does what a double click would do, so the lines are
                 // taken into the report one by one. Rows 5 to 8 are four lines; in a shorter list
                 // of seven, only rows 5 and 6 would be taken. The emitted signal, not the current
                 // row, carries the choice.
                 if (auto* list = w->findChild<QListWidget*>(QStringLiteral("ListBox1")))
                     for (int row = 5; row < 9 && row < list->count(); ++row) emit list->itemActivated(list->item(row));
                 visit_opened([&] { click(w, "Button5"); }, visit);
             });
         }},
        payroll_action("TForm103-sumar-podle-stredisek", "acSumarPodleStredisek"),
        {QStringLiteral("Payrix"), QStringLiteral("TFUsrPrev-sumar-podle-stredisek-a-vykonu"),
         [](DemoInstall& d, const WindowVisit& visit) {
             compute_demo_january(d);
             visit_opened([&] { d.payroll().runAction(QStringLiteral("acSumarPodleStredisek")); }, [&](QWidget* w) {
                 // Ticked before the press, so that the summary by centres and activities is made
                 // for January, the month just computed.
                 if (auto* january = w->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))) january->setChecked(true);
                 visit_opened([&] { click(w, "Button11"); }, visit);
             });
         }},
        item_statistics_print("TForm47-prohlizeni-vyplatni-listiny", "Button6"),
        item_statistics_print("TForm47-prohlizeni-vyplatni-listiny-sumarne", "Button6", "scTyp2"),
        item_statistics_print("TFUsrPrev-cista-mzda", "Button9"),
        item_statistics_print("TFUsrPrev-potvrzeni-o-ciste-mzde", "Button14"),
        item_statistics_print("TFUsrPrev-rozpis-zdravotniho-pojisteni", "Button10"),
        item_statistics_print("TFUsrPrev-rozpis-zdravotniho-pojisteni-pracovnik-mesic", "Button10", "RadioButton14"),
        item_statistics_print("TFUsrPrev-podklady-pro-evidencni-listy", "Button13"),
        item_statistics_print("TFUsrPrev-evidencni-a-prepoctene-stavy", "Button7", "RadioButton21"),
        item_statistics_print("TFUsrPrev-rozpis-nemocenskych-davek", "Button4"),
        item_statistics_print("TForm48-tisk-vyplatni-listiny", "Button8"),
        {QStringLiteral("Payrix"), QStringLiteral("TFUsrPrev-vypis-z-vyplatni-listiny"), [](DemoInstall& d, const WindowVisit& visit) {
             compute_demo_january(d);
             visit_opened([&] { d.payroll().runAction(QStringLiteral("acPolozkovaStatistika")); }, [&](QWidget* statistics) {
                 // The print window is opened by "Button8" of the statistics and set up there. The
                 // item_statistics_print() helper would stop at this window, so the further step
                 // to its preview is written out.
                 visit_opened([&] { click(statistics, "Button8"); }, [&](QWidget* print) {
                     if (auto* january = print->findChild<QAbstractButton*>(QStringLiteral("CheckBox1"))) january->setChecked(true);
                     // The first three pay-list columns of January side by side.
                     if (auto* list = print->findChild<QListWidget*>(QStringLiteral("ListBox1")))
                         for (int row = 5; row < 8 && row < list->count(); ++row) emit list->itemActivated(list->item(row));
                     // Pressed after the month and the columns are chosen, since the preview is
                     // made from both.
                     visit_opened([&] { click(print, "bt1N"); }, visit);
                 });
             });
         }},
        item_statistics_print("TFUsrPrev-prumerne-vydelky", "Button16"),
        item_statistics_print("TFUsrPrev-deti-pro-danove-zvyhodneni", "Button15"),
        payroll_action("TForm79-mzdove-listy", "acMzdoveListySeznamyPracovniku"),
        wage_sheets_print("TFUsrPrev-mzdovy-list-1", 0, 0, "Button8"),
        wage_sheets_print("TFUsrPrev-mzdovy-list-2", 0, 1, "Button9"),
        wage_sheets_print("TFUsrPrev-jmenny-seznam", 1, 0, "Button10"),
        wage_sheets_print("TFUsrPrev-podpisova-listina-mzdove-listy", 1, 1, "Button3"),
        wage_sheets_print("TFUsrPrev-prehled-osobnich-dat", 1, 2, "Button4"),
        wage_sheets_print("TFUsrPrev-sazby-za-osobni-tridu", 1, 3, "Button5"),
        payroll_action("TForm101-zapoctove-listy", "acZapoctoveListy"),
        credit_sheet_print("TFUsrPrev-zapoctovy-list"),
        payroll_hub_window("TFUsrPrev-vyplatni-pasky", "Button8"),
        payroll_hub_window("TForm41-bankovni-prikazy", "Button14"),
        payroll_hub_window("TForm38-bankovni-prikazy-parametry", "Button13"),
        {QStringLiteral("Payrix"), QStringLiteral("TForm112-seznam-pojistencu"), [](DemoInstall& d, const WindowVisit& visit) {
             compute_demo_january(d);
             visit_opened([&] { d.payroll().runAction(QStringLiteral("acZakladniMesicniChody")); }, [&](QWidget* hub) {
                 if (auto* month = hub->findChild<QSpinBox*>(QStringLiteral("scMesicChodu"))) month->setValue(1);
                 // The insurer is given by its number on the hub's own page, next to the month.
                 // Both have to be set before "Button23", which opens the list for that insurer
                 // and month.
                 if (auto* insurer = hub->findChild<QLineEdit*>(QStringLiteral("Edit61"))) insurer->setText(QStringLiteral("1"));
                 visit_opened([&] { click(hub, "Button23"); }, visit);
             });
         }},
        // The hub opens it for payroll years before 2025; the demo firm is of 2026.
        {QStringLiteral("Payrix"), QStringLiteral("TForm44-odvody-z-mezd"), [](DemoInstall& d, const WindowVisit& visit) {
             compute_demo_january(d);
             payroll::RemittancesSummaryWindow window(&d.payroll());
             window.setWindowFlag(Qt::Window, true);
             // Opened directly with the session and the month, where 1 stands for January. The pay
             // list was computed at the start of the opener, so the summary has figures to add up.
             visit_opened([&] { window.open(d.payroll().session(), 1); }, visit);
         }},
        payroll_hub_window("TForm89-vystupy-pro-penzijni-fond", "Button20"),
        // The fund's list of January: the fund typed on the print page, the symbols kept by the demo.
        {QStringLiteral("Payrix"), QStringLiteral("TFUsrPrev-penzijni-pripojisteni"), [](DemoInstall& d, const WindowVisit& visit) {
             compute_demo_january(d);
             visit_opened([&] { d.payroll().runAction(QStringLiteral("acZakladniMesicniChody")); }, [&](QWidget* hub) {
                 if (auto* month = hub->findChild<QSpinBox*>(QStringLiteral("scMesicChodu"))) month->setValue(1);
                 visit_opened([&] { click(hub, "Button20"); }, [&](QWidget* fund) {
                     // Number and name of the fund are typed in the fund window, not in the hub,
                     // and before "Button3" asks for the print. The two fields are used without a
                     // test, so they must exist under these names.
                     fund->findChild<QLineEdit*>(QStringLiteral("Edit21"))->setText(QStringLiteral("51"));
                     fund->findChild<QLineEdit*>(QStringLiteral("Edit22"))->setText(QStringLiteral("Penzijní fond Morava"));
                     visit_opened([&] { click(fund, "Button3"); }, visit);
                 });
             });
         }},
        payroll_hub_inner("TForm39-bankovni-spojeni-pojistovny", "Button13", 1, "Button2"),
        payroll_hub_inner("TForm40-bankovni-spojeni-srazky", "Button13", 2, "Button3"),
        payroll_hub_inner("TForm106-vlastni-ucty", "Button14", 0, "Button9"),
        payroll_action("TForm199-prehled-o-vysi-pojistneho", "acPrehledOVysiPojistneho"),
        older_statement<payroll::InsuranceStatement2023Window>("TForm148-prehled-o-vysi-pojistneho-2016-2024"),
        older_statement<payroll::InsuranceStatement2015Window>("TFPrehPoj2015-prehled-o-vysi-pojistneho-2015"),
        older_statement<payroll::InsuranceStatement2010Window>("TFPrehPoj-prehled-o-vysi-pojistneho-2010-2014"),
        older_statement<payroll::StatementBefore2010Window>("TForm117-prehled-o-vysi-pojistneho-pred-2010"),
        payroll_action("TForm59-hromadne-oznameni-zdravotni-pojistovne", "acPotvrzeni"),
        payroll_action("TJmhz-jednotne-mesicni-hlaseni", "acJmhz"),
        payroll_inner("TRegzelDopl-doregistrace-zamestnavatele", "acJmhz", "btDoregistrace"),
        payroll_inner("TIdZamImport-nacteni-identifikacnich-udaju", "acJmhz", "btNacteni"),
        payroll_inner("TDotaznikJmhz-dotaznik-zamestnance", "acJmhz", "btDotaznik"),
        payroll_inner("TPersonalistika-personalistika", "acJmhz", "btPersonalistika"),
        payroll_inner("TPodaniRegzec-podani-registrace-zamestnance", "acJmhz", "btPodani"),
        payroll_inner("TPodaniRegzecDetail-detail-podani", "acJmhz", "btPodani", "acPodPridat"),
        payroll_inner("TAtributy-atributy", "acJmhz", "btAtributy"),
        payroll_action("TForm36-zuctovani-mezd", "acZuctovaniMezd"),
        payroll_action("TForm63-zuctovani-mechanizace", "acZuctovaniMechanizace"),

        {QStringLiteral("Raruzezu"), QStringLiteral("TForm1"),
         [](DemoInstall& d, const WindowVisit& visit) { visit_shown(&d.service(), visit); }},
        service_button("TForm150-prepnuti-firmy", "SpeedButton14"),
        service_button("TForm2-nova-firma", "SpeedButton17"),
        service_button("TForm3-vzorova-osnova", "SpeedButton21"),
        service_button("TForm6-uctovy-rozvrh", "SpeedButton30"),
        service_button("TForm4-rozvaha-vysledovka", "SpeedButton12"),
        service_button("TForm20-cash-flow", "SpeedButton28"),
        service_button("TForm41-dohrani-volitelnych-hledisek", "SpeedButton5"),
        service_button("TForm44-dohrani-bankovnich-spojeni", "SpeedButton4"),
        service_button("TForm81-struktura-vyplatni-listiny", "Button2"),
        service_button("TForm62-tisk-zakladnich-dokumentu", "SpeedButton1"),
        service_path("TFUsrPrev-pracovni-smlouva", {"SpeedButton1", "Button1"}),
        service_document("TFUsrPrev-dohoda-o-pracovni-cinnosti", 1),
        service_document("TFUsrPrev-dohoda-o-provedeni-prace", 2),
        service_document("TFUsrPrev-platovy-vymer", 3),
        service_button("TForm57-isp-zamestnanci", "SpeedButton7"),
        service_path("TForm58-doplneni-osobni-karty", {"SpeedButton7", "Button2"}),
        service_path("TForm59-isp-zamestnavatel", {"SpeedButton7", "Button3"}),
        service_path("TForm60-isp-vysledne-udaje", {"SpeedButton7", "Button3", "Button2"}, true),
        service_button("TForm31-vymaz-pracovnich-souboru", "SpeedButton19"),
        service_button("TForm133-reindexace", "SpeedButton8"),
        service_button("TForm168-tabulky", "Button3"),
        service_button("TFExpHlav-export-dat", "SpeedButton24"),
        service_button("TFKonsolidace-konsolidace-firem", "SpeedButton10"),
        service_button("TForm5-hromadna-oprava", "SpeedButton29"),
        service_button("TForm53-zmena-mesice", "SpeedButton44"),
        service_button("TForm12-oprava-adres", "SpeedButton37"),
        service_button("TForm7-smazani-bloku", "SpeedButton31"),
        {QStringLiteral("Raruzezu"), QStringLiteral("TForm8-smazani-bloku-prehled"),
         [](DemoInstall& d, const WindowVisit& visit) {
             visit_opened([&] { click(&d.service(), "SpeedButton31"); }, [&](QWidget* chooser) {
                 // The two values are typed into the chooser before "Button2" opens the overview.
                 // The overview is the window that is visited, and it is left by cancelling, so
                 // the deletion is not confirmed here.
                 chooser->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("5"));
                 chooser->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("7"));
                 visit_opened([&] { click(chooser, "Button2"); }, visit);
             });
         }},
        service_button("TForm14-obraty-uctu", "SpeedButton39"),
        service_button("TForm16-export-ucetnich-pripadu", "SpeedButton40"),
        service_button("TForm54-rezortni-vykaz", "SpeedButton34"),
        service_button("TForm17-ucty-bez-obratu", "SpeedButton41"),
        service_button("TForm18-vykony-bez-obratu", "SpeedButton42"),
        service_button("TForm48-adresy-bez-pohybu", "SpeedButton43"),
        service_button("TForm23-zruseni-pohybu", "SpeedButton11"),
        service_button("TForm29-textovy-soubor-dm", "SpeedButton15"),
        service_button("TForm42-zruseni-danovych-hodnot", "SpeedButton16"),
        service_button("TForm24-ceska-posta", "Button22"),
        service_path("TForm25-slozenka", {"Button22", "btPridat"}),
        service_path("TForm196-sazby-ceske-posty", {"Button22", "btNastaveniSazeb"}),
        service_button("TForm50-spojeni-souboru-posty", "Button36"),
        service_button("TForm61-spojeni-dilcich-souboru-majetku", "SpeedButton13"),
        {QStringLiteral("Raruzezu"), QStringLiteral("TForm27-soubor-pro-postu"),
         [](DemoInstall& d, const WindowVisit& visit) {
             // The returned window is not used. The call makes sure the service program is there
             // before module_state() is read for the data folder and the current firm just below.
             d.service();
             // The demonstration firm's first batch, with an order so that the file can be made.
             store::Database db(module_state().data_root + QStringLiteral("/") + module_state().current_firm +
                                QStringLiteral("/Vuradur"));
             const QString batch = service::open_postal_batch(db, 1);
             // An order is added only when the batch has none, so repeated openings do not pile up
             // orders. The added one stays in the demonstration data.
             if (service::postal_orders(db, batch).isEmpty()) {
                 service::PostalOrder order;
                 order.addressee = QStringLiteral("Jan Novák");
                 order.street = QStringLiteral("Polní");
                 order.house = QStringLiteral("12");
                 order.municipality = QStringLiteral("Tábor");
                 order.postcode = QStringLiteral("39001");
                 order.amount = 1250.5;
                 service::save_postal_order(db, batch, order);
             }
             // The list is opened after the order is saved, so that it reads the batch with the
             // order in it and "btTextovySoubor" has something to write.
             visit_opened([&] { click(&d.service(), "Button22"); },
                          [&](QWidget* list) { visit_opened([&] { click(list, "btTextovySoubor"); }, visit); });
         }},
        service_button("TExportDat-export-do-morvel9", "BitBtn1"),

        {QStringLiteral("Vuradur"), QStringLiteral("TForm1"),
         [](DemoInstall& d, const WindowVisit& visit) { visit_shown(&d.invoicing(), visit); }},
        invoicing_button("TForm5-faktura-vydana", "btFakturace"),
        invoice_print("TFUsrPrev-faktura-vydana"),
        invoicing_inner("TForm13-cenik", "btFakturace", "btSklad"),
        invoicing_inner("TForm159-neskladove-polozky-vyber", "btFakturace", "btNeskladove"),
        invoicing_button("TForm159-neskladove-polozky", "btNeskladovePolozky"),
        invoicing_inner("TForm160-neskladova-polozka", "btNeskladovePolozky", "btPridat"),
        invoicing_button("TFTestQRPreview-archiv-faktur", "btArchivFaktur"),
        invoicing_button("TForm15-skladova-fakturace", "btFakturaceSkladova"),
        stock_billing_print("TFUsrPrev-faktury-skladove"),
        invoicing_button("TForm17-zruseni-skladove-fakturace", "btZruseniSkladoveFakturace"),
        invoicing_button("TForm18-odberna-mista", "btAktivaceOdbernihoMista"),
        interest_window("TForm35-uroky-z-prodleni", "run"),
        interest_window("TForm36-uroky-vyber-polozek", "items"),
        interest_window("TFUsrPrev-uroky-z-prodleni", "statement"),
        interest_window("TForm37-uroky-udaje-faktury", "header"),
        interest_window("TFUsrPrev-faktury-uroku", "invoices"),
        invoicing_posting("TForm7-zauctovani-faktury"),
        invoicing_posting("TForm156-uctova-osnova", "btOsnova"),
        invoicing_posting("TForm11-povolene-vykony", "btVykony"),
        invoicing_button("TForm2-vlastni-bankovni-ucty", "btBankovniUcty"),
        invoicing_button("TForm20-kniha-doslych-faktur", "btFapAktualizace"),
        invoicing_inner("TForm21-prijata-faktura", "btFapAktualizace", "btUpravit"),
        invoicing_button("TForm27-tisk-knihy-faktur", "btFapTisk"),
        invoicing_inner("TFUsrPrev-kniha-faktur-uplna", "btFapTisk", "btUplna"),
        invoicing_button("TForm32-servisni-chody", "btFapServisniChody"),
        invoicing_button("TForm33-kontrola-na-ucetnictvi", "btFapKontrolaNaUcetnictvi"),
        invoice_accounting_document("TFUsrPrev-ucetni-doklad-faktury"),
        invoicing_button("TForm19-rocni-prevod", "btRocniPrevod"),
        invoicing_button("TForm23-bankovni-prikazy", "btFapBankovniPrikazy"),
        invoicing_inner("TForm24-vyber-polozek", "btFapBankovniPrikazy", "btPokracuj"),
        invoicing_inner("TForm30-rekapitulace-plateb", "btFapBankovniPrikazy", "btRekapitulace"),
        {QStringLiteral("Vuradur"), QStringLiteral("TForm29-hromadne-oznaceni"), [](DemoInstall& d, const WindowVisit& visit) {
             // Written out because it goes one window further than invoicing_inner(): orders,
             // selection, then the bulk marking. Unlike payment_bank_choice() it moves no items
             // first.
             visit_opened([&] { click(&d.invoicing(), "btFapBankovniPrikazy"); }, [&](QWidget* orders) {
                 visit_opened([&] { click(orders, "btPokracuj"); },
                              [&](QWidget* selection) { visit_opened([&] { click(selection, "btHromadny"); }, visit); });
             });
         }},
        payment_bank_choice("TForm25-vyber-financniho-ustavu"),
        payment_bank_choice("TForm40-vlastni-ucet", "btTiskHledej"),
        payment_bank_choice("TFUsrPrev-rozpis-polozek-prikazu", "btRozepis"),
    };
    return list;
}

} // namespace morvel::gallery
