/*
 * Turns a posted journal row into editable texts, checks the edited texts against the entry rules
 * and writes them back over the same row. correction_form_of reads the record; write_correction
 * takes the form, converts it with correction_values, checks it with correction_faults and runs
 * the UPDATE in a transaction. Reading and writing name the columns separately, so a column added
 * to one side has to be added to the other. A text that does not read as a number throws during
 * conversion, while a broken rule comes back as a message and is thrown inside the transaction.
 */
#include "ledger/core/browse/journal_correction.h"

#include "ledger/core/browse/correction_rule.h"
#include "ledger/core/browse/row_conditions.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/entry/vat_panel_rules.h"
#include "ledger/core/posting/journal_posting.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"

#include <QFile>
#include <cmath>

namespace morvel::ledger {

namespace {

// Prints six decimals, then cuts the trailing zeros and a point left bare: 12.5 goes through
// "12.500000" to "12,5", and 3 gives "3". 100 stays "100", because the pattern must reach the end
// of the text and so begins at the point.
QString number_text(const QVariant& v) {
    if (v.isNull()) return {};
    return QString::number(v.toDouble(), 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$"))).replace(
        QLatin1Char('.'), QLatin1Char(','));
}

// Amounts with their two decimals, as the fields take them ("1250,50").
QString amount_text(const QVariant& v) {
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString whole_text(const QVariant& v) {
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

QString date_text(DateValue d) {
    return d.isNull() ? QString() : d.date().toString(QStringLiteral("d.M.yyyy"));
}

// Decides for correction_faults and correction_values alike whether the VAT document and date
// matter: with a code they are required and written, without one they are cleared. Both have to
// use the same test.
bool any_code(const CorrectionForm& f) {
    for (const QString& code : f.vatCode)
        if (is_not_blank(code)) return true;
    return false;
}

bool address_entered(const CorrectionForm& f) {
    for (const QString& line : f.address)
        if (udaj_zadan(line)) return true;
    return false;
}

// An empty field stays blank; anything else must read.
QVariant whole_or_blank(const QString& text, const char* label) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant(read_whole(text, QString::fromUtf8(label)));
}
QVariant decimal_or_blank(const QString& text, const char* label) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant(read_decimal(text, QString::fromUtf8(label)));
}
QVariant whole_or_zero(const QString& text, const char* label) {
    return text.trimmed().isEmpty() ? QVariant(0) : QVariant(read_whole(text, QString::fromUtf8(label)));
}

// "1,5,2024" and "1.5.2024" as a date; null when the text is no date.
QDate typed_date(QString text) {
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDate::fromString(text, QStringLiteral("d.M.yyyy"));
}

QVariant iso(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

// An empty result means no refusal. An empty or unreadable month fails toInt and is refused just
// like 13, while 0 passes the range test and is left to oprava_povolena.
QString month_refusal(const CorrectionForm& f, const LedgerControlRecord& control, int year, int rowYear) {
    bool ok = false;
    const int month = f.month.trimmed().toInt(&ok);
    if (!ok || month < 0 || month > 12) return no_such_month_text();
    if (!oprava_povolena(control, year, month, rowYear)) return closed_month_write_text();
    return {};
}

} // namespace

int subject_item_of(int code) {
    const QStringList& items = supply_subject_items();
    for (int i = 0; i < items.size(); ++i)
        if (subject_value(items[i]) == code) return i;
    return -1;
}

CorrectionForm correction_form_of(const store::Record& r) {
    CorrectionForm f;
    const auto v = [&r](const char* field) { return r.value(QString::fromLatin1(field)); };
    f.postingDate = r.date(QStringLiteral("Datum_Zuctovani"));
    f.document = whole_text(v("Doklad"));
    f.month = whole_text(v("Mesic_zuctovani"));
    f.su = whole_text(v("Su"));
    f.au = whole_text(v("Au"));
    f.centre = whole_text(v("St"));
    f.output = whole_text(v("Vykon"));
    f.calcUnit = whole_text(v("Kalk_jed"));
    f.debit = amount_text(v("Kcs_MD"));
    f.credit = amount_text(v("Kcs_Dal"));
    f.partner = whole_text(v("Dod_odb"));
    for (int i = 0; i < 4; ++i)
        f.address[i] = v(QStringLiteral("A%1").arg(i + 1).toLatin1().constData()).toString();
    f.bank = v("Banka").toString();
    f.dic = v("Dic").toString();
    f.issueDate = r.date(QStringLiteral("Datum_vystaveni"));
    f.dueDate = r.date(QStringLiteral("Datum_splatnosti"));
    f.vatDocument = v("DPH_Doklad").toString();
    f.duzp = date_text(r.date(QStringLiteral("Datum_Zdanitelneho_plneni")));
    // One index ties a code, a tax and a base together, and the same index picks the rate in
    // correction_faults. correction_values repeats the three lists, so their order has to stay
    // equal in both places.
    const char* codes[3] = {"DPH22_kod", "DPH5_kod", "DPH10_kod"};
    const char* taxes[3] = {"DPH22_Kcs", "DPH5_Kcs", "DPH10_kcs"};
    const char* bases[3] = {"DPH22_zaklad", "DPH5_zaklad", "DPH10_zaklad"};
    for (int i = 0; i < 3; ++i) {
        f.vatCode[i] = whole_text(v(codes[i]));
        f.vatTax[i] = amount_text(v(taxes[i]));
        f.vatBase[i] = amount_text(v(bases[i]));
    }
    f.khRatio = v("KH_POMER").toBool();
    f.kh44 = v("KH_44ZDPH").toBool();
    f.subject = v("KH_PREDMET").toInt();
    f.regime = v("KH_REZIM").toInt();
    f.section = v("KH_SEKCE").toString();
    const DateValue receipt = r.date(QStringLiteral("DATUM_PD"));
    // A date up to and including 1 January 1900 shows as an empty field, so saving such a row
    // writes null to DATUM_PD.
    if (receipt.date() > QDate(1900, 1, 1)) f.receiptDate = date_text(receipt);
    f.text = v("Text").toString();
    f.invoice = whole_text(v("Cfa"));
    f.nj1 = number_text(v("Nj1"));
    f.nj2 = number_text(v("Nj2"));
    return f;
}

bool je_to_faktura(const CorrectionForm& f, const EntryRules& rules) {
    if (!je_udaj(f.su)) return false;
    const int su = cell_integer(f.su);
    return (je_udaj(f.debit) && rules.is_customer(su)) || (je_udaj(f.credit) && rules.is_supplier(su));
}

bool spravna_struktura_data(const QString& typed) {
    QString t = typed;
    if (t.size() < 8) return false;
    const auto separator = [](QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('.'); };
    // Pads to ten characters: "1.5.2024" becomes "01.5.2024" here, then the next line finds the
    // second separator at index 4 and makes "01.05.2024". The day has to be padded first, or the
    // second separator would not yet stand at index 4.
    if (separator(t[1])) t.prepend(QLatin1Char('0'));
    if (t.size() > 4 && separator(t[4])) t.insert(3, QLatin1Char('0'));
    if (t.size() > 10 || t.size() < 10) return false;
    // Separators stand at 2 and 5, digits elsewhere. The two separators may differ: "1,5.2024"
    // passes, and typed_date turns commas into points before it reads the date.
    for (int i = 0; i < 10; ++i) {
        const bool ok = (i == 2 || i == 5) ? separator(t[i]) : t[i].isDigit();
        if (!ok) return false;
    }
    const int day = t.left(2).toInt(), month = t.mid(3, 2).toInt(), year = t.mid(6, 4).toInt();
    if (month < 1 || month > 12) return false;
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int inMonth = days[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
    return day >= 1 && day <= inMonth;
}

bool correction_vat_combination_right(const QString& codeText, const QString& taxText, const QString& baseText) {
    const int code = cell_integer(codeText);
    const double tax = cell_number(taxText), base = cell_number(baseText);
    // A code that reads as 0 allows neither tax nor base.
    if (code == 0) return tax == 0 && base == 0;
    // What is left after this line is a base without tax, which code 25 alone may carry: base 1000
    // with tax 0 passes for 25 and fails for 3, while tax 210 passes for either.
    if (tax != 0 || base == 0) return true;
    return code == 25;
}

QStringList correction_faults(const CorrectionForm& f, const EntryRules& rules, int year, int rowYear) {
    // Faults are gathered, not returned at the first one. write_correction throws just the first
    // entry, so the order of these checks decides which message it carries; the month comes before
    // the rest.
    QStringList faults;
    const QString month = month_refusal(f, rules.control, year, rowYear);
    if (!month.isEmpty()) faults << month;
    if (!je_udaj(f.document)) faults << QStringLiteral("Není zadané číslo dokladu.");
    const int su = cell_integer(f.su);
    const bool needsOutput = rules.needs_output(su);
    if (je_udaj(f.su) || je_udaj(f.au) || je_udaj(f.centre) || je_udaj(f.output)) {
        switch (check_account(rules.chart, f.su, f.au, f.centre)) {
        case Lookup::Missing: faults << QStringLiteral("Účet není v osnově."); break;
        case Lookup::CentreRefused: faults << QStringLiteral("Účet nemá povolené středisko."); break;
        case Lookup::Ok: break;
        }
        // The output is looked up when the account needs one; otherwise output and calculation
        // unit must both be empty. A unit that was entered is also tested further down against
        // rules.calc_units.
        if (needsOutput) {
            switch (check_output(rules.outputs, f.output, f.centre)) {
            case Lookup::Missing: faults << QStringLiteral("Výkon není povolen."); break;
            case Lookup::CentreRefused: faults << QStringLiteral("Výkon nemá povolené středisko."); break;
            case Lookup::Ok: break;
            }
        } else {
            if (je_udaj(f.output)) faults << QStringLiteral("Účet nesmí mít zadaný výkon.");
            if (je_udaj(f.calcUnit)) faults << QStringLiteral("Účet nesmí mít zadanou kalkulační jednotku.");
        }
    }
    if (jsou_koruny(f.debit) && jsou_koruny(f.credit)) faults << QStringLiteral("Koruny nemohou být MD i Dal.");
    if (je_udaj(f.calcUnit) && !calc_unit_permitted(rules.calc_units, f.calcUnit))
        faults << QStringLiteral("Nepovolená kalkulační jednotka.");
    // The account class comes from the typed account, so changing the account in the form changes
    // which of these fields are required.
    if ((rules.is_open_item(su) || rules.is_vat_related(su)) && !je_udaj(f.invoice))
        faults << QStringLiteral("Není zadané číslo faktury.");
    if (rules.is_open_item(su) && !address_entered(f)) faults << QStringLiteral("Nezadali jste adresu pro saldokonto.");
    const bool codes = any_code(f);
    if (codes && is_blank(f.vatDocument)) faults << QStringLiteral("Není zadán doklad na panelu DPH.");
    if (codes && is_blank(f.duzp)) faults << QStringLiteral("Není vyplněno datum zd. plnění.");
    for (int i = 0; i < 3; ++i) {
        const QString rate = rate_text(rules.rate(i)) + QStringLiteral("%)");
        if (is_not_blank(f.vatCode[i]) && !kod_dph_spravny(f.vatCode[i]))
            faults << QStringLiteral("Chybný kód DPH (") + rate;
        // Runs for each rate even without a code, so an amount left behind after its code was
        // erased is caught.
        if (!correction_vat_combination_right(f.vatCode[i], f.vatTax[i], f.vatBase[i]))
            faults << QStringLiteral("Chybná data na panelu DPH (") + rate;
    }
    if (codes) {
        // A malformed date has to be refused here, because correction_values stores null for a
        // text that typed_date cannot read and reports nothing.
        if (is_blank(f.duzp))
            faults << QStringLiteral("Není zadané datum zdanitelného plnění.");
        else if (!spravna_struktura_data(f.duzp))
            faults << QStringLiteral("Chyba u data zdanitelného plnění.");
    }
    return faults;
}

QVariantHash correction_values(const CorrectionForm& f, const EntryRules& rules) {
    const int su = cell_integer(f.su);
    QVariantHash v;
    v[QStringLiteral("Datum_Zuctovani")] = f.postingDate.isNull() ? QVariant() : QVariant(f.postingDate.date());
    // What an empty field becomes depends on the column: document and calculation unit turn to
    // null, month, account parts and centre to 0. For output and partner the account class
    // decides.
    v[QStringLiteral("Doklad")] = whole_or_blank(f.document, "Doklad");
    v[QStringLiteral("Mesic_zuctovani")] = whole_or_zero(f.month, "Měsíc");
    v[QStringLiteral("Su")] = whole_or_zero(f.su, "SU");
    v[QStringLiteral("Au")] = whole_or_zero(f.au, "AU");
    v[QStringLiteral("St")] = whole_or_zero(f.centre, "Středisko");
    v[QStringLiteral("Vykon")] =
        rules.needs_output(su) ? whole_or_zero(f.output, "Výkon") : whole_or_blank(f.output, "Výkon");
    v[QStringLiteral("Kalk_jed")] = whole_or_blank(f.calcUnit, "Kalk. jedn.");
    const QVariant debit = f.debit.trimmed().isEmpty() ? QVariant(0.0) : decimal_or_blank(f.debit, "MD");
    const QVariant credit = f.credit.trimmed().isEmpty() ? QVariant(0.0) : decimal_or_blank(f.credit, "DAL");
    v[QStringLiteral("Kcs_MD")] = debit;
    v[QStringLiteral("Kcs_Dal")] = credit;
    // Kcs holds the row's single amount: the debit unless it is 0, otherwise the credit. An empty
    // debit and a credit of "250,50" give 250.5. If both were filled the debit would win, a pair
    // that correction_faults reports.
    v[QStringLiteral("Kcs")] = debit.toDouble() != 0 ? debit.toDouble() : credit.toDouble();
    v[QStringLiteral("Dod_odb")] = rules.is_open_item(su) ? whole_or_zero(f.partner, "Odběratel/Dodavatel číslo")
                                                          : whole_or_blank(f.partner, "Odběratel/Dodavatel číslo");
    for (int i = 0; i < 4; ++i)
        v[QStringLiteral("A%1").arg(i + 1)] = f.address[i];
    v[QStringLiteral("Banka")] = f.bank;
    v[QStringLiteral("Dic")] = f.dic;
    const bool invoiceRow = je_to_faktura(f, rules);
    v[QStringLiteral("Datum_vystaveni")] = invoiceRow ? iso(f.issueDate.date()) : QVariant();
    v[QStringLiteral("Datum_splatnosti")] = invoiceRow ? iso(f.dueDate.date()) : QVariant();
    const char* codes[3] = {"DPH22_kod", "DPH5_kod", "DPH10_kod"};
    const char* taxes[3] = {"DPH22_Kcs", "DPH5_Kcs", "DPH10_kcs"};
    const char* bases[3] = {"DPH22_zaklad", "DPH5_zaklad", "DPH10_zaklad"};
    for (int i = 0; i < 3; ++i) {
        v[QString::fromLatin1(codes[i])] = whole_or_blank(f.vatCode[i], "Kód");
        v[QString::fromLatin1(taxes[i])] = decimal_or_blank(f.vatTax[i], "DPH");
        v[QString::fromLatin1(bases[i])] = decimal_or_blank(f.vatBase[i], "Základ");
    }
    if (any_code(f)) {
        v[QStringLiteral("Datum_Zdanitelneho_plneni")] = iso(typed_date(f.duzp));
        v[QStringLiteral("DPH_Doklad")] = f.vatDocument;
    } else {
        v[QStringLiteral("Datum_Zdanitelneho_plneni")] = QVariant();
        v[QStringLiteral("DPH_Doklad")] = QString();
    }
    v[QStringLiteral("KH_POMER")] = f.khRatio;
    v[QStringLiteral("KH_44ZDPH")] = f.kh44;
    v[QStringLiteral("KH_PREDMET")] = f.subject;
    v[QStringLiteral("KH_REZIM")] = f.regime;
    v[QStringLiteral("KH_SEKCE")] = f.section;
    if (f.receiptDate.trimmed().isEmpty()) {
        v[QStringLiteral("DATUM_PD")] = QVariant();
    } else {
        const QDate receipt = typed_date(f.receiptDate);
        // correction_faults does not look at the receipt date, so a bad one is refused at this
        // point.
        if (!receipt.isValid())
            throw ActionError(QStringLiteral("Hodnota „%1“ není platné datum (Datum přijetí dokladu).").arg(f.receiptDate.trimmed()));
        v[QStringLiteral("DATUM_PD")] = receipt;
    }
    v[QStringLiteral("Text")] = f.text;
    v[QStringLiteral("Cfa")] = decimal_or_blank(f.invoice, "Číslo faktury");
    v[QStringLiteral("Nj1")] = decimal_or_blank(f.nj1, "Naturální jednotka 1");
    v[QStringLiteral("Nj2")] = decimal_or_blank(f.nj2, "Naturální jednotka 2");
    return v;
}

void write_correction(store::Database& db, qint64 rowId, const CorrectionForm& form, EntryRules rules,
                      int year, const QString& controlPath) {
    // Converted before the transaction starts, so a text that does not read throws before the
    // database is touched. The conversion uses the caller's rules, while the checks below use the
    // reloaded control record.
    const QVariantHash values = correction_values(form, rules);
    db.transaction(
        [&] {
            const LedgerControlRecord control =
                QFile::exists(controlPath) ? LedgerControlRecord::load(controlPath) : rules.control;
            // The fresh control record replaces the caller's; chart, outputs, units and rates are
            // taken over from it. The initialisers are positional and must follow the member order
            // of EntryRules.
            const EntryRules current{control, rules.chart, rules.outputs, rules.calc_units, rules.rates};
            store::Query row = db.query(
                QStringLiteral("SELECT Mesic_zuctovani, Rok_zuctovani FROM Uctovano WHERE Pocitadlo = ?"), {rowId});
            // The row may have been deleted since the form was filled; without this test the
            // UPDATE would match no row.
            if (!row.next()) throw ActionError(QStringLiteral("Opravovaná položka už v deníku není."));
            const int rowYear = row.value(1).toInt();
            // Tests the month stored in the row, while correction_faults tests the month typed in
            // the form. Both are needed: the first keeps a row from leaving a closed month, the
            // second keeps it from entering one.
            if (!oprava_povolena(control, year, row.value(0).toInt(), rowYear))
                throw ActionError(closed_month_write_text());
            const QStringList faults = correction_faults(form, current, year, rowYear);
            if (!faults.isEmpty()) throw ActionError(faults.first());
            QStringList sets;
            QVariantList params;
            // The hash has no fixed order, so name and value are appended in the same pass to keep
            // each placeholder with its value. The row number goes last, for the placeholder in
            // WHERE.
            for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
                sets << it.key() + QStringLiteral(" = ?");
                params << it.value();
            }
            params << rowId;
            db.exec(QStringLiteral("UPDATE Uctovano SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE Pocitadlo = ?"),
                    params);
        },
        {journal_table_name});
}

} // namespace morvel::ledger
