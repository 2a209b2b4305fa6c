#include "ledger/windows/books/book_openers.h"

#include "ledger/windows/books/books_window.h"
#include "ledger/windows/books/cash_book_window.h"
#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/saldo/vat_number_saldo_window.h"
#include "ledger/windows/outputs/output_openers.h"
#include "shared/widgets/output_groups.h"

namespace morvel::ledger {

namespace {

// An output window once made is kept, also while the group window holds it.
template <typename W> W& output_window(QWidget* owner, LedgerSession& session, const QString& name) {
    if (auto* found = dynamic_cast<W*>(find_output_window(name))) return *found;
    return kept_window<W>(owner, session);
}

} // namespace

void open_trial_balance(QWidget* owner, LedgerSession& session) {
    BooksWindow& window = kept_window<BooksWindow>(owner, session);
    window.show_trial_balance_only();
    window.exec();
}

void open_ledger_outputs(QWidget* owner, LedgerSession& session) {
    output_window<BooksWindow>(owner, session, QStringLiteral("TForm26")).show_general_ledger_only();
    output_window<CashBookWindow>(owner, session, QStringLiteral("TForm189"));
    output_window<VatNumberSaldoWindow>(owner, session, QStringLiteral("TForm197"));
    make_template_outputs(owner, session);
    auto* group = owner->findChild<OutputGroupWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!group) group = new OutputGroupWindow(owner);
    group->skupiny(QStringLiteral("ucetnictvi_tisky"), QStringLiteral("Tiskové sestavy"));
}

} // namespace morvel::ledger
