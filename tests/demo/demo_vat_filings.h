#pragma once
#include "ledger/core/filings/control_statement_filing.h"
#include "ledger/core/filings/ec_sales_list_filing.h"
#include "ledger/core/filings/vat_return_filing.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/vat/vat_return.h"
#include "platform/store/database.h"
#include "support/filing_readback.h"

#include <gtest/gtest.h>

namespace morvel::test {

// The VAT filings of the demonstration ledger as its windows fill them: the settings and the filer
// the firm keeps, the periods and the day filed as the clerk chooses them.
struct DemoVatFilings {
    DemoVatFilings(const QString& ledger_folder, store::Database& ledger)
        : db(ledger),
          settings(ledger::LedgerSettings::load(ledger_folder + QStringLiteral("/Nastaveni.ini"))),
          filer(ledger::tax_filer(settings, ledger::read_firm_setup(ledger))),
          accounts(ledger::read_vat_row_accounts(ledger)),
          header(ledger::VatReturnHeader::load(ledger_folder + QStringLiteral("/Nastaveni.ini"))) {}

    ledger::VatReturnFiling vat_return(int first_month, int last_month, int year, const QDate& filed) const {
        ledger::VatReturnFiling f;
        f.form.year = year;
        f.form.header = header;
        f.form.period = ledger::vat_return_period(first_month, last_month, year);
        f.form.fields = ledger::compute_vat_return(db, year, first_month, last_month, accounts);
        f.office_code = filer.c_ufo;
        f.filed = filed;
        f.activity_code = settings.c_okec;
        return f;
    }
    ledger::ControlStatementFiling control_statement(int month, int year, const QDate& filed) const {
        ledger::ControlStatementFiling f;
        f.rows = ledger::control_statement_rows(db, year, month, month);
        f.filer = filer;
        f.period = ledger::filing_period(month - 1);
        f.year = year;
        f.filed = filed;
        return f;
    }
    // The supplies of goods into other states (the return's rows 20, 21 and 31) of one month.
    ledger::EcSupplies ec_supplies(int month, int year) const {
        return ledger::ec_supplies(db, accounts, {20, 21, 31}, year, month, month);
    }
    ledger::EcSalesListFiling ec_sales_list(int month, int year, const QDate& filed) const {
        return {ec_supplies(month, year).groups, filer, ledger::filing_period(month - 1), year, false, filed};
    }

    store::Database& db;
    ledger::LedgerSettings settings;
    ledger::TaxFiler filer;
    QList<ledger::VatRowAccount> accounts;
    ledger::VatReturnHeader header;
};

// The filing written at `path`, checked against its form's published structure, read back.
inline QList<FiledRecord> written_filing(const QString& path, const QString& form, const ledger::EpoDocument& document) {
    ledger::write_epo_file(path, document);
    EXPECT_EQ(structure_faults(form, path), QString()) << form.toStdString();
    return read_filing(path);
}

} // namespace morvel::test
