/*
 * Builds the column headers of a small asset grid and the matching cells for one asset. Both
 * functions keep the same column order, 11 columns without the flag and 14 with it, so a grid must
 * pass the same flag to both. The asset's row id travels in Qt::UserRole of the first cell.
 */
#include "assets/windows/small_asset_cells.h"

#include "assets/windows/asset_form_fields.h"

#include <QStandardItem>

namespace morvel::assets {

namespace {

QString blank_when_zero(int value) { return value == 0 ? QString() : QString::number(value); }

} // namespace

QStringList small_asset_headers(bool with_keys_and_accounts) {
    QStringList headers{QStringLiteral("Střed"),      QStringLiteral("Místnost"), QStringLiteral("Osoba"),
                        QStringLiteral("Skupina"),    QStringLiteral("Inv. číslo"), QStringLiteral("Název"),
                        QStringLiteral("Kusy"),       QStringLiteral("Cena"),     QStringLiteral("Celkem Kč"),
                        QStringLiteral("Měs.zař."),   QStringLiteral("Rok zař.")};
    if (with_keys_and_accounts) headers << QStringLiteral("Rozlišovací klíče") << QStringLiteral("SU") << QStringLiteral("AU");
    return headers;
}

// The cells are allocated without an owner; a model takes them over once they are inserted.
QList<QStandardItem*> small_asset_cells(const SmallAsset& a, bool with_keys_and_accounts) {
    QStringList texts{QString::number(a.centre),  QString::number(a.room),   QString::number(a.person),
                      QString::number(a.group),   a.number,                  a.name,
                      QString::number(a.pieces),  amount_text(a.price),      amount_text(a.total),
                      blank_when_zero(a.month),   blank_when_zero(a.year)};
    if (with_keys_and_accounts) texts << a.keys << QString::number(a.accountSu) << QString::number(a.accountAu);
    QList<QStandardItem*> cells;
    for (int c = 0; c < texts.size(); ++c) {
        auto* cell = new QStandardItem(texts[c]);
        // Columns 4, 5 and 11 hold text (number, name and keys) and stay left-aligned, while the
        // numeric ones go right.
        if (c != 4 && c != 5 && c != 11) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cells << cell;
    }
    cells.front()->setData(a.row, Qt::UserRole);
    return cells;
}

} // namespace morvel::assets
