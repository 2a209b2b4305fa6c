#include "ledger/windows/code_lists/texts_window.h"

#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/program_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QTableView>

namespace morvel::ledger {

const std::array<const char*, text_key_parts> text_part_edits{"scMdSu",  "scMdAu",  "scMdSt",  "scMdVykon",
                                                              "scDalSu", "scDalAu", "scDalSt", "scDalVykon"};

namespace {

QList<DetailField> text_fields() {
    QList<DetailField> fields{
        text_field(QStringLiteral("scText"), QStringLiteral("Dosadit předsazovaný text"), QString(), 30, 0)};
    const char* labels[4] = {"SU", "AU", "Stř", "Výkon"};
    for (int i = 0; i < text_key_parts; ++i)
        fields << text_field(QLatin1String(text_part_edits[i]), QString::fromUtf8(labels[i % 4]), QString(),
                             text_key_widths[i], 2 + i / 4, 1 + 2 * (i % 4));
    return fields;
}

QList<store::TableModel::Column> text_columns() {
    QList<store::TableModel::Column> columns{{QStringLiteral("Text"), QStringLiteral("Text")}};
    const char* labels[text_key_parts] = {"MD SU",  "MD AU",  "MD stř.",  "MD Výkon",
                                          "Dal SU", "Dal AU", "Dal stř.", "Dal výkon"};
    for (int i = 0; i < text_key_parts; ++i)
        columns.append({QStringLiteral("Ucty"), QString::fromUtf8(labels[i]),
                        [i](const QVariant& v) { return unpack_text_key(v.toString())[i]; }});
    return columns;
}

} // namespace

TextDetail::TextDetail(QWidget* parent)
    : FieldDetailDialog(QStringLiteral("TForm131"), QStringLiteral("Předsazovaný text"), text_fields(),
                        parent) {
    form()->addWidget(new QLabel(QStringLiteral("po zadání kombinace hodnot"), this), 1, 0, 1, 4);
    form()->addWidget(new QLabel(QStringLiteral("MD"), this), 2, 0);
    form()->addWidget(new QLabel(QStringLiteral("DAL"), this), 3, 0);
}

void TextDetail::start(const QString& key, const QString& text) {
    set_text(QStringLiteral("scText"), text);
    const TextKeyParts parts = key.isEmpty() ? TextKeyParts{} : unpack_text_key(key);
    for (int i = 0; i < text_key_parts; ++i)
        set_text(QLatin1String(text_part_edits[i]), parts[i]);
}

void TextDetail::start_edit(const store::Record& row) {
    start(row.text(QStringLiteral("Ucty")), row.text(QStringLiteral("Text")));
}

QVariantHash TextDetail::row_values() const {
    TextKeyParts parts;
    for (int i = 0; i < text_key_parts; ++i)
        parts[i] = this->text(QLatin1String(text_part_edits[i]));
    const QString typed = text(QStringLiteral("scText"));
    return {{QStringLiteral("Ucty"), pack_text_key(parts)},
            {QStringLiteral("Text"), typed.isEmpty() ? QVariant() : QVariant(typed)}};
}

TextsWindow::TextsWindow(LedgerSession& session, QWidget* parent)
    : LedgerListWindow(QStringLiteral("TForm8"), QStringLiteral("Předsazované texty"), session,
                       QStringLiteral("Texty"), QStringLiteral("By_Ucty"), text_columns(), parent) {
    add_action(
        QStringLiteral("acPridat"), QStringLiteral("Přidat"), [this] { add(); },
        QKeySequence(Qt::Key_Insert));
    add_action(QStringLiteral("acUpravit"), QStringLiteral("Upravit"), [this] { edit(); });
    add_action(QStringLiteral("acSmazat"), QStringLiteral("Smazat"), [this] { remove(); });
    add_action(QStringLiteral("acTisk"), QStringLiteral("Tisk"), [this] { print(); });
}

void TextsWindow::remove() {
    delete_after_question(QStringLiteral("Smazat záznam"), program_title());
}

void TextsWindow::print() {
    print_list(QStringLiteral("uc_predsazovane_texty.fr3"), QStringLiteral("PredsazovaneTexty"));
}

} // namespace morvel::ledger
