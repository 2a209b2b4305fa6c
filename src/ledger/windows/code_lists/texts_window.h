#pragma once
#include "ledger/windows/code_lists/field_detail_dialog.h"
#include "ledger/windows/code_lists/ledger_list_window.h"
#include "ledger/core/code_lists/text_key.h"

namespace morvel::ledger {

// TForm131 "Předsazovaný text": the text and the eight parts of its account combination.
class TextDetail : public FieldDetailDialog {
    Q_OBJECT
public:
    explicit TextDetail(QWidget* parent);
    void start_new(const QVariantHash&) override { start(QString(), QString()); }
    void start_edit(const store::Record& row) override;
    QVariantHash row_values() const override; // Ucty and Text

private:
    void start(const QString& key, const QString& text);
};

// TForm8 "Předsazované texty": prefilled posting texts in the order of their key.
class TextsWindow : public LedgerListWindow {
    Q_OBJECT
public:
    TextsWindow(LedgerSession& session, QWidget* parent = nullptr);

    void remove() override;
    void print() override;

protected:
    FieldDetailDialog* make_detail() override { return new TextDetail(this); }
};

// Object names of the eight part edits, in key order.
extern const std::array<const char*, text_key_parts> text_part_edits;

} // namespace morvel::ledger
