/*
 * Fills the livestock folder with a fixed set of movements, categories and stables, and hands out
 * record writers whose messages and questions are captured instead of shown. Movements and
 * categories are saved without a reload, and the closing load brings the lists up to date. A test
 * sets answer to steer a question and reads told and asked afterwards.
 */
#pragma once
#include "livestock_folder.h"

#include "livestock/core/records/record_writer.h"

namespace morvel::test {

// A small farm to write movements into: calves by the piece (101, central register), the
// breeding herd with asset values (103: 25 % a year, tax group 1 at 20 %), bulls by weight (104)
// and piglets kept as a group by weight (201); stables 1 and 2.
struct LivestockHerd : LivestockFolder {
    LivestockHerd() {
        for (auto [number, name, offer] : {std::tuple{1, "narození", 2}, {2, "nákup", 0}, {20, "přírůstek", 3},
                                            {51, "prodej", 1}, {52, "úhyn", 1}}) {
            livestock::MovementType m{0, number, QString::fromUtf8(name), 10, true, true, offer};
            livestock::save_movement_type(db, m);
        }
        add(100, "Skot", 0, 0);
        add(101, "Telata", livestock::ItemRecords, livestock::PerPiece, true);
        add(103, "Krávy", livestock::ItemRecordsWithAssets, livestock::PerPiece, true);
        add(104, "Býci", livestock::ItemRecords, livestock::PerKilogram, true);
        add(200, "Prasata", 0, 0);
        add(201, "Selata", livestock::GroupRecords, livestock::PerKilogram);
        stable(1, "Kravín");
        stable(2, "Teletník");
        lists.load(db);
    }

    void add(int number, const char* name, int kind, int unit, bool in_register = false) {
        livestock::Category c;
        c.number = number;
        c.name = QString::fromUtf8(name);
        c.record_kind = kind;
        c.price_unit = unit;
        c.in_register = in_register;
        // Depreciation data goes to the kind with assets alone; the other kinds keep the defaults
        // of Category.
        if (kind == livestock::ItemRecordsWithAssets) {
            c.accounting_group = 1;
            c.depreciation_group = 1;
            c.accounting_percent = 25;
            c.classification = QStringLiteral("01.21.10");
            c.tax_group = 1;
            c.tax_percent = 20;
        }
        livestock::save_category(db, c);
    }

    livestock::RecordWriter writer(int month) {
        livestock::RecordWriter w(db, lists, month, 2026);
        // Both callbacks capture this, so a writer must not outlive its herd.
        w.tell = [this](const QString& text) { told << text; };
        // answer is read when the question comes, so a change made after writer() returned still
        // counts.
        w.ask = [this](const QString& question) {
            asked << question;
            return answer;
        };
        return w;
    }

    QStringList told, asked;
    bool answer = true;
};

} // namespace morvel::test
