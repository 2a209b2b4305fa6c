#pragma once
#include "shared/core/bank_files/payment_order_line.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace morvel::bank_files {

// Komerční banka's import: a header, one item per payment and a trailer, 351 characters each.
struct KbOrder {
    QString payer_account;
    QString payment_date;  // DDMMYY, as the user typed it
    QDate today;
    QString organisation;
    QString branch;
    QString station;
    QString client;
    int first_item_number = 1;
};
QByteArray kb_file_bytes(const KbOrder& order, const QList<PaymentOrderLine>& lines);

// The banks that take one fixed-width record per payment, with no header or trailer.
enum class FixedWidthBank { Bank0600, Bank6800, Bank5500 };

struct FixedWidthOrder {
    FixedWidthBank bank = FixedWidthBank::Bank6800;
    QString payer_account;
    QString payment_date;  // DDMMYY, as the user typed it
    QDate today;
    QString firm_name;     // 5500 only: the firm's first name line
    // The order's own text in each record (a payroll's "mzdy"), where an order of invoices
    // names each payee and says "úhrada faktury ".
    QString own_text;
};
QByteArray fixed_width_file_bytes(const FixedWidthOrder& order, const QList<PaymentOrderLine>& lines);

// All writers: windows-1250 with CR LF; lines of no amount give no record and take no number.
// A value a field cannot carry throws FileError before anything is written.

} // namespace morvel::bank_files
